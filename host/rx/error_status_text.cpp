/*
 * Turns a status code into the spelling of its enumerator, so that a message can show eWasErased
 * rather than a number.
 */
#include "cad/error_status.h"

// The texts are string literals, which live as long as the program: the caller may keep the
// pointer and must not free it. The result is never null, even for a value outside the list, so it
// can go straight into a format string.
const ACHAR* acadErrorStatusText(Acad::ErrorStatus status) {
  // There is no default label, which lets a compiler with switch warnings on point out an
  // enumerator that has no case. A new status therefore needs its own line here; until then it
  // gets the fallback text below. Two enumerators with the same value cannot both be listed, as
  // duplicate case labels do not compile.
  switch (status) {
    case Acad::eOk: return u"eOk";
    case Acad::eNotImplementedYet: return u"eNotImplementedYet";
    case Acad::eNotApplicable: return u"eNotApplicable";
    case Acad::eInvalidInput: return u"eInvalidInput";
    case Acad::eNotThatKindOfClass: return u"eNotThatKindOfClass";
    case Acad::eNullObjectId: return u"eNullObjectId";
    case Acad::eNullObjectPointer: return u"eNullObjectPointer";
    case Acad::eInvalidIndex: return u"eInvalidIndex";
    case Acad::eKeyNotFound: return u"eKeyNotFound";
    case Acad::eDuplicateKey: return u"eDuplicateKey";
    case Acad::eOutOfMemory: return u"eOutOfMemory";
    case Acad::eEndOfFile: return u"eEndOfFile";
    case Acad::eEndOfObject: return u"eEndOfObject";
    case Acad::eInvalidDwgVersion: return u"eInvalidDwgVersion";
    case Acad::eInvalidDxfCode: return u"eInvalidDxfCode";
    case Acad::eFilerError: return u"eFilerError";
    case Acad::eWasErased: return u"eWasErased";
    case Acad::eWasOpenForRead: return u"eWasOpenForRead";
    case Acad::eWasOpenForWrite: return u"eWasOpenForWrite";
    case Acad::eWasNotOpenForWrite: return u"eWasNotOpenForWrite";
    case Acad::eAtMaxReaders: return u"eAtMaxReaders";
    case Acad::eWasOpenForNotify: return u"eWasOpenForNotify";
    case Acad::eNotOpenForWrite: return u"eNotOpenForWrite";
    case Acad::eAlreadyInDb: return u"eAlreadyInDb";
    case Acad::eNotInDatabase: return u"eNotInDatabase";
    case Acad::eNoDatabase: return u"eNoDatabase";
    case Acad::eWrongDatabase: return u"eWrongDatabase";
    case Acad::eUnknownHandle: return u"eUnknownHandle";
    case Acad::eCannotBeErasedByCaller: return u"eCannotBeErasedByCaller";
    case Acad::eWasNotErased: return u"eWasNotErased";
    case Acad::ePermanentlyErased: return u"ePermanentlyErased";
    case Acad::eNotAnEntity: return u"eNotAnEntity";
    case Acad::eInvalidExtents: return u"eInvalidExtents";
    case Acad::eNotOpenForRead: return u"eNotOpenForRead";
    case Acad::eWasOpenForUndo: return u"eWasOpenForUndo";
    case Acad::eFileNotFound: return u"eFileNotFound";
    case Acad::eFileAccessErr: return u"eFileAccessErr";
    case Acad::eBadDwgHeader: return u"eBadDwgHeader";
    case Acad::eDwgCRCError: return u"eDwgCRCError";
    case Acad::eCorruptedFile: return u"eCorruptedFile";
    case Acad::eUnsupportedFile: return u"eUnsupportedFile";
    case Acad::eWriteError: return u"eWriteError";
    case Acad::eInvalidKey: return u"eInvalidKey";
    case Acad::eNotRegistered: return u"eNotRegistered";
    case Acad::eBadDxfSequence: return u"eBadDxfSequence";
    case Acad::eAmbiguousInput: return u"eAmbiguousInput";
    case Acad::eDuplicateRecordName: return u"eDuplicateRecordName";
    case Acad::eInvalidSymbolTableName: return u"eInvalidSymbolTableName";
    case Acad::eHandleInUse: return u"eHandleInUse";
    case Acad::eNullHandle: return u"eNullHandle";
    case Acad::eInvalidOwnerObject: return u"eInvalidOwnerObject";
    case Acad::eNullEntityPointer: return u"eNullEntityPointer";
    case Acad::eNoActiveUndo: return u"eNoActiveUndo";
    case Acad::eMakeMeProxy: return u"eMakeMeProxy";
  }
  // Reached when no case matches, for example when an integer without an enumerator was cast to
  // the enum. The text does not carry the number, so two unknown codes read the same.
  return u"eUnknownErrorStatus";
}
