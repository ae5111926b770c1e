"""Reads the host's binary drawing file as docs/formats/drawing-file.md describes it, so that
tests can look at the objects a drawing holds and make files with objects of their own."""

import struct

MAGIC = b"HCDWG\r\n\x1a\x00"


class Reader:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def take(self, count):
        if self.at + count > len(self.data):
            raise ValueError("the file ends at %d" % self.at)
        chunk = self.data[self.at:self.at + count]
        self.at += count
        return chunk

    def unpack(self, form):
        return struct.unpack("<" + form, self.take(struct.calcsize("<" + form)))

    def wide(self):
        (units,) = self.unpack("I")
        return self.take(units * 2).decode("utf-16-le")

    def utf8(self):
        (length,) = self.unpack("I")
        return self.take(length).decode("utf-8")

    def groups(self):
        (count,) = self.unpack("I")
        found = []
        for _ in range(count):
            (code,) = self.unpack("h")
            found.append((code, self.utf8()))
        return found


class DrawingFile:
    """The parts of a drawing file: the classes and each object's head, data and graphics."""

    def __init__(self, data):
        reader = Reader(data)
        if reader.take(len(MAGIC)) != MAGIC:
            raise ValueError("wrong magic")
        self.version, _ = reader.unpack("HH")
        self.classes = []
        (count,) = reader.unpack("I")
        for _ in range(count):
            name, dxf, app, parent = reader.wide(), reader.wide(), reader.wide(), reader.wide()
            dwg, maintenance, flags, kind = reader.unpack("iiiB")
            self.classes.append({"name": name, "dxf": dxf, "app": app, "parent": parent, "dwg": dwg,
                                 "maintenance": maintenance, "proxyFlags": flags, "kind": kind})
        self.header_end = data.index(b"HDR.", reader.at) + 4
        reader.at = self.header_end
        (count,) = reader.unpack("Q")
        self.objects = []
        for _ in range(count):
            start = reader.at
            if reader.take(4) != b"OBJ.":
                raise ValueError("missing object mark at %d" % start)
            handle, klass, form, length = reader.unpack("QIBQ")
            body = reader.at
            payload = reader.take(length)
            (graphics_length,) = reader.unpack("I")
            graphics = reader.take(graphics_length)
            self.objects.append({"start": start, "end": reader.at, "handle": handle, "class": klass,
                                 "format": form, "data": payload, "data_at": body, "graphics": graphics})
        self.data = data

    def class_of(self, obj):
        return self.classes[obj["class"]]

    def objects_of(self, dxf_name):
        return [o for o in self.objects if self.class_of(o)["dxf"] == dxf_name]

    def replaced(self, obj, data):
        """The file's bytes with one object's data replaced (its length follows)."""
        head = self.data[obj["start"]:obj["data_at"] - 8]
        record = head + struct.pack("<Q", len(data)) + data + struct.pack("<I", len(obj["graphics"])) + obj["graphics"]
        return self.data[:obj["start"]] + record + self.data[obj["end"]:]


def wide_bytes(text):
    encoded = text.encode("utf-16-le")
    return struct.pack("<I", len(encoded) // 2) + encoded


def voice_mark_fields(version=1, erasable=True, display_mode=0, link_code=1, extra_code=0, normal=(0, 0, 1),
                      text_direction=(1, 0, 0), position=(0, 0, 0), icon_radius=0.0, remark="", author="",
                      audio=b"", duration=0, extra_text="", audio_size=None):
    """The voice mark's own data in its binary form, in filing order."""
    size = len(audio) if audio_size is None else audio_size
    return (struct.pack("<HBhHH", version, 1 if erasable else 0, display_mode, link_code, extra_code)
            + struct.pack("<3d", *normal) + struct.pack("<3d", *text_direction) + struct.pack("<3d", *position)
            + struct.pack("<d", icon_radius) + wide_bytes(remark) + wide_bytes(author) + struct.pack("<I", size)
            + audio + struct.pack("<h", duration) + wide_bytes(extra_text))


# The voice mark's own data of a mark made with its defaults, which follows the entity's.
DEFAULT_MARK_FIELDS = voice_mark_fields()
