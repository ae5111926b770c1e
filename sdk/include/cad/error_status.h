// Status numbers that database and entity operations return; 0 is success.
#pragma once

#include "cad/adesk.h"

namespace Acad {

// Callers get these back as plain numbers and compare them by name. The enum is unscoped inside
// Acad, so the names are written Acad::eOk and convert silently to int; a bare if (status) is
// therefore true on failure, not on success. Every value is written out and the sequence has gaps,
// such as 15 and 61 to 300, so the numbers can't be used as dense array indexes.
enum ErrorStatus {
  eOk = 0,
  eNotImplementedYet = 1,
  eNotApplicable = 2,
  eInvalidInput = 3,
  eNotThatKindOfClass = 4,
  eNullObjectId = 5,
  eNullObjectPointer = 6,
  eInvalidIndex = 7,
  eKeyNotFound = 8,
  eDuplicateKey = 9,
  eOutOfMemory = 10,
  eEndOfFile = 11,
  eEndOfObject = 12,
  eInvalidDwgVersion = 13,
  eInvalidDxfCode = 14,
  eFilerError = 16,
  eWasErased = 20,
  eWasOpenForRead = 21,
  eWasOpenForWrite = 22,
  eWasNotOpenForWrite = 23,
  eAtMaxReaders = 24,
  eWasOpenForNotify = 25,
  // Distinct from eWasNotOpenForWrite (23), so a test for one doesn't catch the other.
  eNotOpenForWrite = 26,
  eAlreadyInDb = 27,
  eNotInDatabase = 28,
  eNoDatabase = 29,
  eWrongDatabase = 30,
  eUnknownHandle = 31,
  eCannotBeErasedByCaller = 32,
  eWasNotErased = 33,
  ePermanentlyErased = 34,
  eNotAnEntity = 35,
  eInvalidExtents = 36,
  eNotOpenForRead = 37,
  eWasOpenForUndo = 38,
  eFileNotFound = 40,
  eFileAccessErr = 41,
  eBadDwgHeader = 42,
  eDwgCRCError = 43,
  eCorruptedFile = 44,
  eUnsupportedFile = 45,
  eWriteError = 46,
  eInvalidKey = 50,
  eNotRegistered = 51,
  eBadDxfSequence = 52,
  eAmbiguousInput = 53,
  eDuplicateRecordName = 54,
  eInvalidSymbolTableName = 55,
  eHandleInUse = 56,
  eNullHandle = 57,
  eInvalidOwnerObject = 58,
  eNullEntityPointer = 59,
  eNoActiveUndo = 60,
  eMakeMeProxy = 301,
};

}  // namespace Acad

// The host's text for a status, for messages; never null.
const ACHAR* acadErrorStatusText(Acad::ErrorStatus status);
