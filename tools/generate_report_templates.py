#!/usr/bin/env python3
"""Writes the report templates (single-page PDF forms), the report logo and the club dot pictures.

Usage: generate_report_templates.py OUTPUT_RESOURCES_FOLDER

Every template comes from the layout description in report_template_layout.py, so the field names
of the reports are written in one place. A template holds only its background (bands, boxes, the
logo) and named text fields; the application fills the fields with its own embedded fonts, so the
fields' default appearance only names the standard Helvetica. The output is byte-for-byte the same
on every run.
"""

import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import report_template_layout as layout  # noqa: E402


def pdf_string(text):
    escaped = text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")
    return "(" + escaped + ")"


def num(value):
    text = ("%.3f" % value).rstrip("0").rstrip(".")
    return text if text not in ("", "-0") else "0"


class PdfWriter:
    """Numbered objects written in order, with a cross-reference table."""

    def __init__(self):
        self.objects = []

    def reserve(self):
        self.objects.append(None)
        return len(self.objects)

    def set(self, number, body):
        self.objects[number - 1] = body if isinstance(body, bytes) else body.encode("latin-1")

    def add(self, body):
        number = self.reserve()
        self.set(number, body)
        return number

    def add_stream(self, dictionary, data, compress=True):
        if compress:
            data = zlib.compress(data, 9)
            dictionary += " /Filter /FlateDecode"
        return self.add(b"<< " + dictionary.encode("latin-1") + b" /Length " + str(len(data)).encode() +
                        b" >>\nstream\n" + data + b"\nendstream")

    def write(self, path, root):
        out = bytearray(b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")
        offsets = []
        for number, body in enumerate(self.objects, start=1):
            offsets.append(len(out))
            out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
        xref = len(out)
        out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(self.objects) + 1)
        for offset in offsets:
            out += b"%010d 00000 n \n" % offset
        out += b"trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(self.objects) + 1, root, xref)
        with open(path, "wb") as handle:
            handle.write(out)


def png_bytes(width, height, pixel):
    """An RGBA PNG; pixel(x, y) gives (r, g, b, a) with y from the top."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def logo_pixel(x, y):
    """The report logo stand-in: a green band with a white chevron."""
    w, h = layout.LOGO_SIZE
    stripe = abs((x - w / 2) * 0.5 - (y - h / 2)) < 6 and abs(x - w / 2) < w * 0.3
    if stripe:
        return (255, 255, 255, 255)
    return layout.COLOURS["header_green"] + (255,)


def dot_pixel(colour):
    """A filled disc in the club colour inside a dark ring, so that even the white club's dot shows
    on the white page."""
    size = layout.DOT_SIZE
    ring = layout.DOT_RING
    edge = layout.COLOURS["dark_grey"]

    def pixel(x, y):
        dx, dy = x + 0.5 - size / 2, y + 0.5 - size / 2
        distance = (dx * dx + dy * dy) ** 0.5
        alpha = max(0.0, min(1.0, size / 2 - 1 - distance + 0.5))
        # 0 inside the disc, 1 on the ring, blended over one pixel.
        on_ring = max(0.0, min(1.0, distance - (size / 2 - 1 - ring) + 0.5))
        rgb = tuple(int(c * (1 - on_ring) + e * on_ring + 0.5) for c, e in zip(colour, edge))
        return rgb + (int(alpha * 255 + 0.5),)

    return pixel


def logo_image(writer):
    w, h = layout.LOGO_SIZE
    rgb = bytearray()
    for y in range(h):
        for x in range(w):
            rgb.extend(logo_pixel(x, y)[:3])
    return writer.add_stream("/Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceRGB "
                             "/BitsPerComponent 8" % (w, h), bytes(rgb))


def colour_op(rgb, stroke=False):
    return "%s %s %s %s" % (num(rgb[0] / 255), num(rgb[1] / 255), num(rgb[2] / 255), "RG" if stroke else "rg")


def page_content(template):
    ops = []
    for box in template["boxes"]:
        x, y, w, h = box["rect"]
        if "fill" in box:
            ops.append("%s %s %s %s %s re f" % (colour_op(box["fill"]), num(x), num(y), num(w), num(h)))
        if "stroke" in box:
            ops.append("%s 0.5 w %s %s %s %s re S" % (colour_op(box["stroke"], True), num(x), num(y), num(w), num(h)))
    lx, ly, lw, lh = template["logo"]
    ops.append("q %s 0 0 %s %s %s cm /Logo Do Q" % (num(lw), num(lh), num(lx), num(ly)))
    return ("\n".join(ops) + "\n").encode("latin-1")


def field_tree(fields):
    """Nests the fields by the parts of their names ("Rank.0" is the kid "0" of the field "Rank")."""
    root = {}
    for field in fields:
        node = root
        parts = field["name"].split(".")
        for part in parts[:-1]:
            node = node.setdefault(part, {"kids": {}})["kids"]
        leaf = node.setdefault(parts[-1], {"kids": {}})
        leaf.setdefault("widgets", []).extend(field["widgets"])
        leaf["size"] = field["size"]
        leaf["align"] = field["align"]
    return root


def write_template(path, template):
    writer = PdfWriter()
    catalog = writer.reserve()
    pages = writer.reserve()
    page = writer.reserve()
    helv = writer.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>")
    logo = logo_image(writer)
    content = writer.add_stream("", page_content(template))

    annots = []

    def add_widget(rect, extra):
        x, y, w, h = rect
        return writer.add("<< /Type /Annot /Subtype /Widget /F 4 /P %d 0 R /Rect [%s %s %s %s]%s >>" %
                          (page, num(x), num(y), num(x + w), num(y + h), extra))

    def add_node(name, node, parent):
        number = writer.reserve()
        parent_ref = " /Parent %d 0 R" % parent if parent else ""
        kids = [add_node(kid_name, kid, number) for kid_name, kid in node["kids"].items()]
        widgets = node.get("widgets", [])
        if widgets:
            text_keys = " /FT /Tx /DA (/Helv %s Tf 0 g) /Q %d" % (num(node["size"]), node["align"])
            if len(widgets) == 1 and not kids:
                body = ("<< /Type /Annot /Subtype /Widget /F 4 /P %d 0 R /Rect [%s %s %s %s] /T %s%s%s >>" %
                        ((page,) + tuple(num(v) for v in (widgets[0][0], widgets[0][1],
                                                           widgets[0][0] + widgets[0][2],
                                                           widgets[0][1] + widgets[0][3])) +
                         (pdf_string(name), text_keys, parent_ref)))
                writer.set(number, body)
                annots.append(number)
                return number
            for rect in widgets:
                widget = add_widget(rect, " /Parent %d 0 R" % number)
                annots.append(widget)
                kids.append(widget)
        else:
            text_keys = ""
        kid_refs = " /Kids [%s]" % " ".join("%d 0 R" % k for k in kids) if kids else ""
        writer.set(number, "<< /T %s%s%s%s >>" % (pdf_string(name), text_keys, parent_ref, kid_refs))
        return number

    roots = [add_node(name, node, None) for name, node in field_tree(template["fields"]).items()]
    width, height = template["size"]
    writer.set(page, "<< /Type /Page /Parent %d 0 R /MediaBox [0 0 %s %s] /Contents %d 0 R "
                     "/Resources << /XObject << /Logo %d 0 R >> >> /Annots [%s] >>" %
               (pages, num(width), num(height), content, logo, " ".join("%d 0 R" % a for a in annots)))
    writer.set(pages, "<< /Type /Pages /Kids [%d 0 R] /Count 1 >>" % page)
    writer.set(catalog, "<< /Type /Catalog /Pages %d 0 R /AcroForm << /Fields [%s] /DA (/Helv 0 Tf 0 g) "
                        "/DR << /Font << /Helv %d 0 R >> >> >> >>" %
               (pages, " ".join("%d 0 R" % r for r in roots), helv))
    writer.write(path, catalog)


def write_file(path, data):
    with open(path, "wb") as handle:
        handle.write(data)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    templates_dir = os.path.join(out, layout.TEMPLATE_FOLDER)
    textures_dir = os.path.join(out, layout.DOT_FOLDER)
    images_dir = os.path.join(out, os.path.dirname(layout.LOGO_FILE))
    for folder in (templates_dir, textures_dir, images_dir):
        os.makedirs(folder, exist_ok=True)
    for file_name, template in layout.templates().items():
        write_template(os.path.join(templates_dir, file_name), template)
    w, h = layout.LOGO_SIZE
    write_file(os.path.join(out, layout.LOGO_FILE), png_bytes(w, h, logo_pixel))
    for name, colour in layout.DOTS:
        write_file(os.path.join(textures_dir, name + ".png"),
                   png_bytes(layout.DOT_SIZE, layout.DOT_SIZE, dot_pixel(colour)))


if __name__ == "__main__":
    main()
