"""Compares two DXF files as python3-ezdxf reads them: the same entities, table records and
objects with the same values. Values compare as parsed values, never as text."""

import math
import re

import ezdxf
from ezdxf.math import Vec2, Vec3

# Attributes that follow from where an entity stands or that a writer may fill in.
IGNORED = {"owner", "handle", "paperspace", "layout", "reactors"}
# Names of table records, which compare without regard to case.
NAMES = {"layer", "linetype", "style", "dimstyle", "name", "text_style"}
# References to objects; python3-ezdxf makes missing standard objects itself, so only
# references to objects the source file holds are compared.
REFERENCES = {"plotstyle_handle", "material_handle", "visualstyle_handle"}


UNICODE_ESCAPE = re.compile(r"\\[Uu]\+([0-9A-Fa-f]{4})")


def plain(text):
    """The text with its \\U+XXXX escapes as the characters they stand for: a UTF-8 file holds
    the characters themselves where an older file needed escapes."""
    return UNICODE_ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), text)


def same_value(a, b, tolerance=1e-9):
    if isinstance(a, str) and isinstance(b, str):
        return plain(a) == plain(b)
    if isinstance(a, (Vec2, Vec3)) or isinstance(b, (Vec2, Vec3)):
        va, vb = Vec3(a), Vec3(b)
        return va.isclose(vb, abs_tol=tolerance * max(1.0, va.magnitude))
    if isinstance(a, float) or isinstance(b, float):
        try:
            return math.isclose(float(a), float(b), rel_tol=tolerance, abs_tol=tolerance)
        except (TypeError, ValueError):
            return False
    if isinstance(a, (list, tuple)) and isinstance(b, (list, tuple)):
        return len(a) == len(b) and all(same_value(x, y, tolerance) for x, y in zip(a, b))
    return a == b


def attributes(entity):
    values = dict(entity.dxf.all_existing_dxf_attribs())
    for name in IGNORED:
        values.pop(name, None)
    return values


def defaulted(entity, name):
    """The attribute's value, or its default where the entity has none."""
    if entity.dxf.hasattr(name):
        return entity.dxf.get(name)
    try:
        return entity.dxf.get_default(name)
    except Exception:
        return None


def file_handles(path):
    """The handles the file itself gives its records (not those a reader makes up)."""
    handles = set()
    with open(path, "rb") as f:
        lines = f.read().decode("latin-1").splitlines()
    previous = ""
    for code, value in zip(lines[0::2], lines[1::2]):
        if code.strip() in ("5", "105") and previous != "$HANDSEED":
            handles.add(value.strip().upper())
        previous = value.strip()
    return handles


def entity_differences(a, b, where, source_handles=None):
    found = []
    if a.dxftype() != b.dxftype():
        return [f"{where}: {a.dxftype()} became {b.dxftype()}"]
    va, vb = attributes(a), attributes(b)
    for name in sorted(set(va) | set(vb)):
        x = va[name] if name in va else defaulted(a, name)
        y = vb[name] if name in vb else defaulted(b, name)
        if name in NAMES and isinstance(x, str) and isinstance(y, str):
            x, y = x.lower(), y.lower()
        if name in REFERENCES and source_handles is not None and str(x).upper() not in source_handles:
            continue
        if not same_value(x, y):
            found.append(f"{where} {a.dxftype()}.{name}: {x!r} became {y!r}")
    found += extra_differences(a, b, where)
    return found


def extra_differences(a, b, where):
    """The parts of entities that are not plain attributes."""
    found = []
    kind = a.dxftype()
    if kind == "LWPOLYLINE":
        pa, pb = list(a.get_points("xyseb")), list(b.get_points("xyseb"))
        if not same_value(pa, pb):
            found.append(f"{where} LWPOLYLINE points differ")
    elif kind in ("POLYLINE",):
        pa = [v.dxf.location for v in a.vertices]
        pb = [v.dxf.location for v in b.vertices]
        if not same_value(pa, pb):
            found.append(f"{where} POLYLINE vertices differ")
    elif kind == "INSERT":
        ta = [(plain(t.dxf.tag), plain(t.dxf.text)) for t in a.attribs]
        tb = [(plain(t.dxf.tag), plain(t.dxf.text)) for t in b.attribs]
        if ta != tb:
            found.append(f"{where} INSERT attributes differ")
    elif kind == "MTEXT":
        if plain(a.text) != plain(b.text):
            found.append(f"{where} MTEXT text {a.text!r} became {b.text!r}")
    elif kind == "HATCH":
        if len(a.paths) != len(b.paths):
            found.append(f"{where} HATCH paths differ")
    if a.has_xdata or b.has_xdata:
        xa = {app: list(a.get_xdata(app)) for app in a.xdata.data} if a.xdata else {}
        xb = {app: list(b.get_xdata(app)) for app in b.xdata.data} if b.xdata else {}
        if set(xa) != set(xb) or any(not same_value([t.value for t in xa[k]], [t.value for t in xb[k]]) for k in xa):
            found.append(f"{where} extended data differs")
    return found


def layout_entities(doc):
    """Entities per block, model space and paper space included, in drawing order."""
    return {plain(block.name).lower(): list(block) for block in doc.blocks}


def table_records(doc):
    tables = {
        "layers": doc.layers, "linetypes": doc.linetypes, "styles": doc.styles, "appids": doc.appids,
        "dimstyles": doc.dimstyles, "views": doc.views, "ucs": doc.ucs,
    }
    return {kind: {plain(entry.dxf.name).lower(): entry for entry in table} for kind, table in tables.items()}


def differences(source_path, copy_path, compare_handles=True):
    """Every difference between the two files; empty when they hold the same drawing."""
    source, copy = ezdxf.readfile(source_path), ezdxf.readfile(copy_path)
    own = file_handles(source_path)
    found = []
    blocks_a, blocks_b = layout_entities(source), layout_entities(copy)
    for name, entities in blocks_a.items():
        others = blocks_b.get(name)
        if others is None:
            found.append(f"block {name} is missing")
            continue
        if len(entities) != len(others):
            found.append(f"block {name}: {len(entities)} entities became {len(others)}")
            continue
        for a, b in zip(entities, others):
            if compare_handles and a.dxf.handle != b.dxf.handle:
                found.append(f"block {name}: handle {a.dxf.handle} became {b.dxf.handle}")
            found += entity_differences(a, b, f"block {name} #{a.dxf.handle}", own)
    tables_a, tables_b = table_records(source), table_records(copy)
    for kind, records in tables_a.items():
        for name, record in records.items():
            if record.dxf.handle.upper() not in own:
                continue
            other = tables_b[kind].get(name)
            if other is None:
                found.append(f"{kind} record {name} is missing")
            else:
                found += entity_differences(record, other, f"{kind} {name}", own)
    objects_a = {o.dxf.handle: o for o in source.objects}
    objects_b = {o.dxf.handle: o for o in copy.objects}
    if compare_handles:
        for handle, obj in objects_a.items():
            if handle.upper() not in own:
                continue
            other = objects_b.get(handle)
            if other is None:
                found.append(f"object {obj.dxftype()} {handle} is missing")
            else:
                found += entity_differences(obj, other, f"object {handle}", own)
    elif len(objects_a) > len(objects_b):
        found.append(f"{len(objects_a)} objects became {len(objects_b)}")
    return found


def audit(path):
    """The errors and fixes python3-ezdxf's audit finds."""
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    return [f"{e.code}: {e.message}" for e in auditor.errors], [f"{e.code}: {e.message}" for e in auditor.fixes]
