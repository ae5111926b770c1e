// A registered host, a new drawing, and helpers to put entities into its model space and
// to find them again.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cad/database.h"
#include "cad/db_block_table.h"
#include "cad/db_entity.h"

class DrawingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override { database = std::make_unique<AcDbDatabase>(); }

  // Appends the entity to model space and closes it; the id of the entity.
  static AcDbObjectId append(AcDbDatabase& database, AcDbEntity* entity);
  // The live entities of model space, in drawing order.
  static std::vector<AcDbObjectId> modelSpace(AcDbDatabase& database);

  std::unique_ptr<AcDbDatabase> database;
};

// Opens an object for read for the scope; the object is null when the open failed.
template <class T>
class Opened {
 public:
  explicit Opened(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead) {
    AcDbObject* object = nullptr;
    status = acdbOpenAcDbObject(object, id, mode);
    object_ = object;
    typed_ = T::cast(object);
  }
  ~Opened() {
    if (object_ != nullptr) object_->close();
  }
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;
  T* operator->() const { return typed_; }
  T* get() const { return typed_; }
  Acad::ErrorStatus status;

 private:
  AcDbObject* object_ = nullptr;
  T* typed_ = nullptr;
};
