// The voice mark's saved form: every field in the binary form, in the order the readers
// expect; in DXF the version and then every other field with groups of the usual kinds. The
// fields stand in the two tables of voice_filing_items.h; here is what each kind of item does.
#include <array>
#include <cstring>

#include "cad/dwg_filer.h"
#include "cad/dxf_filer.h"
#include "cad/ed_output.h"
#include "cad/heap.h"
#include "entity/pellox_voice.h"
#include "entity/voice_filing_items.h"

namespace {

using namespace voicefiling;

// Where the filing code stood when its error reports were first numbered; the reports keep
// the path and the numbers, so that a report still names the step that failed.
const ACHAR* const kSourcePath = u"..\\Zendra_2004_VC7\\Zendra.cpp";
const ACHAR* const kWebAddress = u"www.pellox.example";
// The largest audio block a file may bring in: about four and a half hours at 8000 samples
// of 16 bits a second.
constexpr Adesk::UInt32 kMaxAudioSize = 256u << 20;

// What one step came to. A failure is reported with the step's line, unless the step has
// already said all there is to say (the version checks, the refusals of a DXF read).
struct Step {
  Step(Acad::ErrorStatus result = Acad::eOk) : status(result) {}  // NOLINT: most steps are a filer call
  static Step quiet(Acad::ErrorStatus failure) {
    Step step(failure);
    step.reported = false;
    return step;
  }
  Acad::ErrorStatus status;
  bool reported = true;
};

// Prints a failure and hands the same status back, so a caller can report and return in one
// expression. A failed read of the version prints the source path, then "@321: " and the host's
// text for the status.
Acad::ErrorStatus report(Acad::ErrorStatus status, int line) {
  acutPrintf(u"!%s@%d: %s", kSourcePath, line, acadErrorStatusText(status));
  return status;
}

// The status a failed step ends its operation with, reported where it has not been said yet.
Acad::ErrorStatus failure(const Step& step, int line) {
  return step.reported ? report(step.status, line) : step.status;
}

AcGePoint3d pointOf(const resbuf& item) {
  return {item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]};
}
AcGeVector3d vectorOf(const resbuf& item) {
  return {item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]};
}

struct BinaryWriter {
  AcDbDwgFiler* filer;
  const PelloxVoice& mark;

  Step operator()(Version) const { return filer->writeUInt16(mark.objectVersion); }
  Step operator()(Adesk::UInt16 PelloxVoice::*field) const { return filer->writeUInt16(mark.*field); }
  Step operator()(Adesk::Int16 PelloxVoice::*field) const { return filer->writeInt16(mark.*field); }
  Step operator()(bool PelloxVoice::*field) const { return filer->writeBool(mark.*field); }
  Step operator()(double PelloxVoice::*field) const { return filer->writeDouble(mark.*field); }
  Step operator()(AcGePoint3d PelloxVoice::*field) const { return filer->writePoint3d(mark.*field); }
  Step operator()(AcGeVector3d PelloxVoice::*field) const { return filer->writeVector3d(mark.*field); }
  Step operator()(CString PelloxVoice::*field) const { return filer->writeString((mark.*field).GetString()); }
  Step operator()(AudioSize) const { return filer->writeUInt32(mark.audio.size()); }
  // The bytes have no length of their own: the size before them says how many follow.
  Step operator()(AudioBytes) const {
    return mark.audio.empty() ? Acad::eOk : filer->writeBytes(mark.audio.bytes(), mark.audio.size());
  }
};

struct BinaryReader {
  AcDbDwgFiler* filer;
  PelloxVoice& mark;
  Adesk::UInt32 audioSize = 0;

  Step operator()(Version) {
    if (Acad::ErrorStatus status = filer->readUInt16(&mark.objectVersion); status != Acad::eOk) return status;
    if (mark.objectVersion > 1) {
      acutPrintf(u"请安装更高版本Tovrin VOICE 软件！\n%s", kWebAddress);
      return Step::quiet(Acad::eMakeMeProxy);
    }
    return Acad::eOk;
  }
  Step operator()(Adesk::UInt16 PelloxVoice::*field) { return filer->readUInt16(&(mark.*field)); }
  Step operator()(Adesk::Int16 PelloxVoice::*field) { return filer->readInt16(&(mark.*field)); }
  Step operator()(bool PelloxVoice::*field) { return filer->readBool(&(mark.*field)); }
  Step operator()(double PelloxVoice::*field) { return filer->readDouble(&(mark.*field)); }
  Step operator()(AcGePoint3d PelloxVoice::*field) { return filer->readPoint3d(&(mark.*field)); }
  Step operator()(AcGeVector3d PelloxVoice::*field) { return filer->readVector3d(&(mark.*field)); }
  Step operator()(CString PelloxVoice::*field) {
    ACHAR* text = nullptr;
    Acad::ErrorStatus status = filer->readString(&text);
    if (status == Acad::eOk) mark.*field = text;
    acdbFree(text);
    return status;
  }
  Step operator()(AudioSize) {
    if (Acad::ErrorStatus status = filer->readUInt32(&audioSize); status != Acad::eOk) return status;
    mark.audio.clear();
    if (audioSize > kMaxAudioSize) {
      audioSize = 0;
      filer->setFilerStatus(Acad::eInvalidInput);
      return Acad::eInvalidInput;
    }
    return Acad::eOk;
  }
  Step operator()(AudioBytes) {
    if (audioSize == 0) return Acad::eOk;
    unsigned char* block = mark.audio.replaceWith(audioSize);
    if (block == nullptr) {
      filer->setFilerStatus(Acad::eOutOfMemory);
      return Acad::eOutOfMemory;
    }
    Acad::ErrorStatus status = filer->readBytes(block, audioSize);
    // A block the file could not fill holds nothing of the note; the mark stays silent.
    if (status != Acad::eOk) mark.audio.clear();
    return status;
  }
};

struct DxfWriter {
  AcDbDxfFiler* filer;
  const PelloxVoice& mark;
  AcDb::DxfCode code;

  Step operator()(Version) const { return filer->writeInt16(code, static_cast<Adesk::Int16>(mark.objectVersion)); }
  Step operator()(Adesk::UInt16 PelloxVoice::*field) const {
    return filer->writeInt16(code, static_cast<Adesk::Int16>(mark.*field));
  }
  Step operator()(Adesk::Int16 PelloxVoice::*field) const { return filer->writeInt16(code, mark.*field); }
  Step operator()(bool PelloxVoice::*field) const { return filer->writeBool(code, mark.*field); }
  Step operator()(double PelloxVoice::*field) const { return filer->writeDouble(code, mark.*field); }
  Step operator()(AcGePoint3d PelloxVoice::*field) const { return filer->writePoint3d(code, mark.*field); }
  Step operator()(AcGeVector3d PelloxVoice::*field) const { return filer->writeVector3d(code, mark.*field); }
  Step operator()(CString PelloxVoice::*field) const { return filer->writeString(code, (mark.*field).GetString()); }
  Step operator()(AudioSize) const { return filer->writeInt32(code, static_cast<Adesk::Int32>(mark.audio.size())); }
  Step operator()(AudioBytes) const {
    return mark.audio.empty() ? Acad::eOk : filer->writeBytes(code, mark.audio.bytes(), mark.audio.size());
  }
};

// The audio arrives in chunks after its size, read straight into a block of that size. The mark
// takes it only when the chunks fill it exactly.
struct IncomingAudio {
  bool sized = false;
  Adesk::UInt32 size = 0;
  std::size_t filled = 0;
  VoiceAudio block;
  unsigned char* data = nullptr;
};

// Every refusal of a DXF read is quiet: the reader of the drawing says what became of the object.
struct DxfReader {
  AcDbDxfFiler* filer;
  PelloxVoice& mark;
  const resbuf& group;
  IncomingAudio& audio;

  Step refuse(Acad::ErrorStatus status) const {
    filer->setFilerStatus(status);
    return Step::quiet(status);
  }

  Step operator()(Version) const {
    mark.objectVersion = static_cast<Adesk::UInt16>(group.resval.rint);
    if (mark.objectVersion > 1) return Step::quiet(Acad::eMakeMeProxy);
    if (mark.objectVersion == 0) return Step::quiet(Acad::eBadDxfSequence);
    return Acad::eOk;
  }
  Step operator()(Adesk::UInt16 PelloxVoice::*field) const {
    mark.*field = static_cast<Adesk::UInt16>(group.resval.rint);
    return Acad::eOk;
  }
  Step operator()(Adesk::Int16 PelloxVoice::*field) const {
    mark.*field = group.resval.rint;
    return Acad::eOk;
  }
  Step operator()(bool PelloxVoice::*field) const {
    mark.*field = group.resval.rint != 0;
    return Acad::eOk;
  }
  Step operator()(double PelloxVoice::*field) const {
    mark.*field = group.resval.rreal;
    return Acad::eOk;
  }
  Step operator()(AcGePoint3d PelloxVoice::*field) const {
    mark.*field = pointOf(group);
    return Acad::eOk;
  }
  Step operator()(AcGeVector3d PelloxVoice::*field) const {
    mark.*field = vectorOf(group);
    return Acad::eOk;
  }
  Step operator()(CString PelloxVoice::*field) const {
    mark.*field = group.resval.rstring != nullptr ? group.resval.rstring : u"";
    return Acad::eOk;
  }
  Step operator()(AudioSize) const {
    audio.size = static_cast<Adesk::UInt32>(group.resval.rlong);
    audio.sized = true;
    if (audio.size > kMaxAudioSize) return refuse(Acad::eInvalidInput);
    // The block only grows: bytes already read may belong to a larger size given later.
    if (audio.size > audio.block.size()) {
      unsigned char* grown = audio.block.resize(audio.size);
      if (grown == nullptr) return refuse(Acad::eOutOfMemory);
      audio.data = grown;
    }
    return Acad::eOk;
  }
  Step operator()(AudioBytes) const {
    const auto length = static_cast<std::size_t>(group.resval.rbinary.clen);
    if (!audio.sized || audio.filled + length > audio.size) return refuse(Acad::eBadDxfSequence);
    if (length != 0) std::memcpy(audio.data + audio.filled, group.resval.rbinary.buf, length);
    audio.filled += length;
    return Acad::eOk;
  }
};

// Each code's item, looked up rather than searched for: a mark's audio is thousands of chunks.
const DxfItem* dxfItemOf(int code) {
  static const std::array<const DxfItem*, 1072> kByCode = [] {
    std::array<const DxfItem*, 1072> items{};
    for (const DxfItem& item : kDxfItems) items[static_cast<std::size_t>(item.code)] = &item;
    return items;
  }();
  return code >= 0 && code < 1072 ? kByCode[static_cast<std::size_t>(code)] : nullptr;
}

}  // namespace

Acad::ErrorStatus PelloxVoice::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  const BinaryWriter writer{filer, *this};
  for (const BinaryItem& item : kBinaryItems) {
    if (const Step step = std::visit(writer, item.item); step.status != Acad::eOk) return failure(step, item.writeLine);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus PelloxVoice::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  BinaryReader reader{filer, *this};
  for (const BinaryItem& item : kBinaryItems) {
    if (const Step step = std::visit(reader, item.item); step.status != Acad::eOk) return failure(step, item.readLine);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus PelloxVoice::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return report(status, 300);
  if (Acad::ErrorStatus status = filer->writeString(AcDb::kDxfSubclass, u"PelloxVoice"); status != Acad::eOk)
    return report(status, 301);
  for (const DxfItem& item : kDxfItems) {
    const DxfWriter writer{filer, *this, static_cast<AcDb::DxfCode>(item.code)};
    if (const Step step = std::visit(writer, item.item); step.status != Acad::eOk) return failure(step, item.writeLine);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus PelloxVoice::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return report(status, 270);
  if (!filer->atSubclassData(u"PelloxVoice")) return Acad::eBadDxfSequence;
  IncomingAudio incoming;
  resbuf group{};
  while (filer->readResBuf(&group) == Acad::eOk) {
    const DxfItem* item = dxfItemOf(group.restype);
    if (item == nullptr) continue;
    const Step step = std::visit(DxfReader{filer, *this, group, incoming}, item->item);
    if (step.status != Acad::eOk) return step.status;
  }
  if (incoming.sized) {
    if (incoming.filled != incoming.size) {
      filer->setFilerStatus(Acad::eBadDxfSequence);
      return Acad::eBadDxfSequence;
    }
    // A larger size given before the last one leaves the block longer than the audio.
    if (incoming.block.size() != incoming.size && incoming.block.resize(incoming.size) == nullptr &&
        incoming.size != 0) {
      filer->setFilerStatus(Acad::eOutOfMemory);
      return Acad::eOutOfMemory;
    }
    audio.swap(incoming.block);
  }
  return filer->filerStatus();
}
