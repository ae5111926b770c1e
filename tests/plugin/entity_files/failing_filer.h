// A binary filer over memory that fails on demand: the nth string read (counting from 1)
// answers the given status, as a damaged or short stream would, and the failure sticks.
#pragma once

#include "db/binary_filer.h"

class FailingInFiler : public hostcad::db::BinaryInFiler {
 public:
  FailingInFiler(hostcad::db::ByteSource& source, int failingString, Acad::ErrorStatus status)
      : BinaryInFiler(source, AcDb::kFileFiler, hostcad::db::IdEncoding::Handles),
        failingString_(failingString),
        failure_(status) {}

  Acad::ErrorStatus readString(ACHAR** value) override {
    if (++strings_ == failingString_) {
      *value = nullptr;
      setFilerStatus(failure_);
      return failure_;
    }
    return BinaryInFiler::readString(value);
  }

 private:
  int failingString_;
  int strings_ = 0;
  Acad::ErrorStatus failure_;
};
