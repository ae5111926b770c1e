// The voice mark's saved form: every field in the binary form, in the order the readers
// expect; in DXF the version and then every other field with groups of the usual kinds.
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "cad/dwg_filer.h"
#include "cad/dxf_filer.h"
#include "cad/ed_output.h"
#include "cad/heap.h"
#include "entity/pellox_voice.h"

namespace {

// Where the filing code stood when its error reports were first numbered; the reports keep
// the path and the numbers, so that a report still names the step that failed.
const ACHAR* const kSourcePath = u"..\\Zendra_2004_VC7\\Zendra.cpp";
const ACHAR* const kWebAddress = u"www.pellox.example";
// The largest audio block a file may bring in: about four and a half hours at 8000 samples
// of 16 bits a second.
constexpr Adesk::UInt32 kMaxAudioSize = 256u << 20;

// Prints a failure and hands the same status back, so a caller can report and return in one
// expression. A failed read of the version prints the source path, then "@321: " and the host's
// text for the status.
Acad::ErrorStatus report(Acad::ErrorStatus status, int line) {
  acutPrintf(u"!%s@%d: %s", kSourcePath, line, acadErrorStatusText(status));
  return status;
}

// One field's read or write, held back until run calls it. The lambdas capture the filer and the
// mark by reference, so a list of steps must be run inside the method that builds it. The line is
// the number shown in error reports, not a position in the code below.
struct Step {
  int line;
  std::function<Acad::ErrorStatus()> file;
};

// Runs the steps in order; the first that fails is reported and ends the run.
Acad::ErrorStatus run(const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    if (Acad::ErrorStatus status = step.file(); status != Acad::eOk) return report(status, step.line);
  }
  return Acad::eOk;
}

// The filer allocates the string and the caller has to free it. Assigning to the CString copies
// the text, so the buffer can go at once. When the read fails the field keeps its former text.
Acad::ErrorStatus readText(AcDbDwgFiler* filer, CString& field) {
  ACHAR* text = nullptr;
  Acad::ErrorStatus status = filer->readString(&text);
  if (status == Acad::eOk) field = text;
  acdbFree(text);
  return status;
}

AcGePoint3d pointOf(const resbuf& item) { return {item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]}; }
AcGeVector3d vectorOf(const resbuf& item) {
  return {item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]};
}

}  // namespace

// The order of the steps is the file format: values carry no tags, so dwgInFields must read the
// same types in the same order. A field added, dropped or moved here needs the same change there,
// and a raised version if older readers are to notice.
Acad::ErrorStatus PelloxVoice::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  // This filer only translates object ids. None of the fields below is an id, so the base class
  // has already done all that is needed.
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  std::vector<Step> steps = {
      {382, [&] { return filer->writeUInt16(objectVersion); }},
      {383, [&] { return filer->writeBool(erasable); }},
      {384, [&] { return filer->writeInt16(displayMode); }},
      {385, [&] { return filer->writeUInt16(linkCode); }},
      {386, [&] { return filer->writeUInt16(extraCode); }},
      {387, [&] { return filer->writeVector3d(normal); }},
      {388, [&] { return filer->writeVector3d(textDirection); }},
      {390, [&] { return filer->writePoint3d(position); }},
      {391, [&] { return filer->writeDouble(iconRadius); }},
      {392, [&] { return filer->writeString(static_cast<const ACHAR*>(remark)); }},
      {393, [&] { return filer->writeString(static_cast<const ACHAR*>(authorName)); }},
      {394, [&] { return filer->writeUInt32(audioSize); }},
      {396, [&] { return audioSize != 0 ? filer->writeBytes(audioData.get(), audioSize) : Acad::eOk; }},
      {398, [&] { return filer->writeInt16(durationSeconds); }},
      {399, [&] { return filer->writeString(static_cast<const ACHAR*>(extraText)); }},
  };
  if (Acad::ErrorStatus status = run(steps); status != Acad::eOk) return status;
  return filer->filerStatus();
}

Acad::ErrorStatus PelloxVoice::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  // The version is read alone, ahead of the lists, because it decides whether the bytes after it
  // can be understood.
  if (Acad::ErrorStatus status = filer->readUInt16(&objectVersion); status != Acad::eOk) return report(status, 321);
  // Versions 0 and 1 go on to the fields. Version 2 or above returns eMakeMeProxy, which makes the
  // host keep the object as a proxy instead of a half-read mark.
  if (objectVersion > 1) {
    acutPrintf(u"请安装更高版本Tovrin VOICE 软件！\n%s", kWebAddress);
    return Acad::eMakeMeProxy;
  }
  // The first list stops at the audio size, because the length has to be checked and a block
  // allocated before the bytes that follow can be read.
  std::vector<Step> fields = {
      {327, [&] { return filer->readBool(&erasable); }},
      {328, [&] { return filer->readInt16(&displayMode); }},
      {329, [&] { return filer->readUInt16(&linkCode); }},
      {330, [&] { return filer->readUInt16(&extraCode); }},
      {331, [&] { return filer->readVector3d(&normal); }},
      {332, [&] { return filer->readVector3d(&textDirection); }},
      {334, [&] { return filer->readPoint3d(&position); }},
      {335, [&] { return filer->readDouble(&iconRadius); }},
      {338, [&] { return readText(filer, remark); }},
      {343, [&] { return readText(filer, authorName); }},
      {348, [&] { return filer->readUInt32(&audioSize); }},
  };
  if (Acad::ErrorStatus status = run(fields); status != Acad::eOk) return status;
  // audioSize already holds the new value from the file, so the old block no longer matches it and
  // is dropped before any return below.
  audioData.reset();
  // A size of exactly 268435456 bytes passes and one byte more is refused. This is tested before
  // the allocation, so a damaged size cannot ask for up to 4 GB. Setting audioSize to 0 keeps it
  // in step with the empty audioData.
  if (audioSize > kMaxAudioSize) {
    audioSize = 0;
    filer->setFilerStatus(Acad::eInvalidInput);
    return report(Acad::eInvalidInput, 348);
  }
  if (audioSize != 0) {
    auto* block = static_cast<unsigned char*>(std::malloc(audioSize));
    if (block == nullptr) {
      audioSize = 0;
      filer->setFilerStatus(Acad::eOutOfMemory);
      return report(Acad::eOutOfMemory, 355);
    }
    // audioData owns the block before the read starts, so the failure path can free it with a
    // reset.
    audioData.reset(block);
    if (Acad::ErrorStatus status = filer->readBytes(block, audioSize); status != Acad::eOk) {
      // A block the file could not fill holds nothing of the note; the mark stays silent.
      audioData.reset();
      audioSize = 0;
      return report(status, 355);
    }
  }
  // These two fields lie behind the audio bytes, so they can be read only once the whole block has
  // been consumed.
  std::vector<Step> rest = {
      {358, [&] { return filer->readInt16(&durationSeconds); }},
      {360, [&] { return readText(filer, extraText); }},
  };
  if (Acad::ErrorStatus status = run(rest); status != Acad::eOk) return status;
  return filer->filerStatus();
}

// Writes tagged groups, so dxfInFields finds fields by group code and not by place. Two orders
// still matter: the version leads, and the audio size in group 90 comes before the bytes in group
// 310, since the reader refuses bytes whose size it does not know. A silent mark writes a size of
// 0 and no group 310.
Acad::ErrorStatus PelloxVoice::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return report(status, 300);
  auto code = [](int value) { return static_cast<AcDb::DxfCode>(value); };
  std::vector<Step> steps = {
      {301, [&] { return filer->writeString(AcDb::kDxfSubclass, u"PelloxVoice"); }},
      {302, [&] { return filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(objectVersion)); }},
      // The rest of the record, so that a mark comes back whole from DXF as from DWG.
      {303, [&] { return filer->writePoint3d(code(10), position); }},
      {304, [&] { return filer->writeVector3d(code(11), textDirection); }},
      {305, [&] { return filer->writeVector3d(code(210), normal); }},
      {306, [&] { return filer->writeDouble(code(40), iconRadius); }},
      {307, [&] { return filer->writeInt16(code(71), displayMode); }},
      {308, [&] { return filer->writeInt16(code(72), static_cast<Adesk::Int16>(linkCode)); }},
      {309, [&] { return filer->writeInt16(code(73), static_cast<Adesk::Int16>(extraCode)); }},
      {310, [&] { return filer->writeInt16(code(74), durationSeconds); }},
      {311, [&] { return filer->writeBool(code(290), erasable); }},
      {312, [&] { return filer->writeString(code(1), static_cast<const ACHAR*>(remark)); }},
      {313, [&] { return filer->writeString(code(3), static_cast<const ACHAR*>(authorName)); }},
      {314, [&] { return filer->writeString(code(300), static_cast<const ACHAR*>(extraText)); }},
      {315, [&] { return filer->writeInt32(code(90), static_cast<Adesk::Int32>(audioSize)); }},
      {316, [&] { return audioSize != 0 ? filer->writeBytes(code(310), audioData.get(), audioSize) : Acad::eOk; }},
  };
  if (Acad::ErrorStatus status = run(steps); status != Acad::eOk) return status;
  return filer->filerStatus();
}

// Reads groups until the filer has no more to give. A group that is absent leaves its field as it
// was, unknown codes are skipped, and fields set before an error keep their new values.
Acad::ErrorStatus PelloxVoice::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return report(status, 270);
  if (!filer->atSubclassData(u"PelloxVoice")) return Acad::eBadDxfSequence;
  // The audio arrives in chunks after its size; it is collected as far as the file holds it.
  bool sized = false;
  Adesk::UInt32 size = 0;
  std::vector<unsigned char> audio;
  resbuf item{};
  while (filer->readResBuf(&item) == Acad::eOk) {
    switch (item.restype) {
      case 70:
        objectVersion = static_cast<Adesk::UInt16>(item.resval.rint);
        // Unlike the binary reader, this one also refuses version 0.
        if (objectVersion > 1) return Acad::eMakeMeProxy;
        if (objectVersion == 0) return Acad::eBadDxfSequence;
        break;
      case 10: position = pointOf(item); break;
      case 11: textDirection = vectorOf(item); break;
      case 210: normal = vectorOf(item); break;
      case 40: iconRadius = item.resval.rreal; break;
      case 71: displayMode = item.resval.rint; break;
      // The writer stores this unsigned code as a signed 16-bit number, and the cast turns it
      // back: 40000 is written as -25536 and read as 40000 again.
      case 72: linkCode = static_cast<Adesk::UInt16>(item.resval.rint); break;
      case 73: extraCode = static_cast<Adesk::UInt16>(item.resval.rint); break;
      case 74: durationSeconds = item.resval.rint; break;
      case 290: erasable = item.resval.rint != 0; break;
      case 1: remark = item.resval.rstring; break;
      case 3: authorName = item.resval.rstring; break;
      case 300: extraText = item.resval.rstring; break;
      case 90:
        // A negative size becomes a very large unsigned one, -1 giving 4294967295, and so fails
        // the limit below.
        size = static_cast<Adesk::UInt32>(item.resval.rlong);
        sized = true;
        if (size > kMaxAudioSize) {
          filer->setFilerStatus(Acad::eInvalidInput);
          return Acad::eInvalidInput;
        }
        break;
      case 310:
        // The chunk is measured before it is added. With a size of 300, chunks of 127, 127 and 46
        // bytes fit exactly; a last chunk of 47 would make 301 and is refused.
        if (!sized || audio.size() + static_cast<std::size_t>(item.resval.rbinary.clen) > size) {
          filer->setFilerStatus(Acad::eBadDxfSequence);
          return Acad::eBadDxfSequence;
        }
        audio.insert(audio.end(), item.resval.rbinary.buf, item.resval.rbinary.buf + item.resval.rbinary.clen);
        break;
      default: break;
    }
  }
  // Without a group 90 the mark keeps the audio it had. With one, the bytes must add up to exactly
  // the stated size, so a record cut short at 254 of 300 is refused before the old audio is
  // touched.
  if (sized) {
    if (audio.size() != size) {
      filer->setFilerStatus(Acad::eBadDxfSequence);
      return Acad::eBadDxfSequence;
    }
    audioData.reset();
    audioSize = 0;
    if (size != 0) {
      auto* block = static_cast<unsigned char*>(std::malloc(size));
      if (block == nullptr) {
        filer->setFilerStatus(Acad::eOutOfMemory);
        return Acad::eOutOfMemory;
      }
      std::memcpy(block, audio.data(), size);
      // The size is set only once the block is filled and owned. If the allocation fails, the mark
      // is left with no audio and a size of 0, which still agree.
      audioData.reset(block);
      audioSize = size;
    }
  }
  return filer->filerStatus();
}
