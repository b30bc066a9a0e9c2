#!/usr/bin/env python3
"""Writes the 122 India cheque layout templates, the envelope template, the reference image and
the resource file.

Run from anywhere:  python3 src/cheque/templates/make_templates.py

Output, next to this script:
  <layout>.json   one template per layout of the India catalogue (see README.md for the format)
  frxrptEnvelope.json  the envelope: the address block on a 241 x 114 mm page
  leaf.png        schematic picture of a blank 204 x 94 mm leaf (Picture1 of some templates)
  templates.qrc   the Qt resource file listing all of them under the prefix "/templates"

Standard library only. The output is byte-identical from run to run. Every template is
checked against the shared plan and the allowed ranges before anything is written; any
breach stops the script with a message and a non-zero exit status.
"""

import copy
import json
import os
import re
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CATALOGUE_CPP = os.path.join(HERE, "..", "BankCatalogueIN.cpp")
CATALOGUE_H = os.path.join(HERE, "..", "BankCatalogueIN.h")

MM = 3.77953  # report units (1/96 inch) per millimetre
AXIS_LEAF_W = 204  # mm; the Axis layout is drawn on a 204 x 94 mm leaf
AXIS_LEAF_H = 94
BOX_W = 15.1181078  # one date box, 4 x 6 mm
BOX_H = 22.67716535
AXIS_SPACING = 18.91558882  # distance between neighbouring date boxes of the Axis layout
PICTURE_W = 771.02362205  # 204 x 94 mm at 96 dpi
PICTURE_H = 355.27559055
LEAF_IMAGE = ":/templates/leaf.png"
UNUSED_LAYOUT_BANK_NAME = "Nations Trust Bank"

DATE_BOXES = ["mmD1", "mmD2", "mmM1", "mmM2", "mmY3", "mmY4", "mmY1", "mmY2"]  # left to right
# Elements that the leaf anchors to its right edge; they follow the leaf's width.
RIGHT_ANCHORED = DATE_BOXES + ["mmAmount", "mmNoBearer"]
# On the Axis leaf the payee line ends this far before the strike-out; a narrower leaf keeps it.
PAYEE_STRIKE_OUT_GAP = 3.3546285
# The text elements that print on the leaf; no two of their boxes may overlap.
PRINTED_TEXT = DATE_BOXES + ["mmPayee", "mmAmountText1", "mmAmountText2", "mmAmount", "mmNoBearer"]
REQUIRED = ["mmPayee", "mmAmount", "mmAmountText1", "mmAmountText2",
            "mmD1", "mmD2", "mmM1", "mmM2", "mmY1", "mmY2", "mmY3", "mmY4",
            "lnPayee1", "lnPayee2", "mmPayeeOnly", "mmNoBearer"]
CROSSING = ["lnPayee1", "lnPayee2", "mmPayeeOnly"]
NEVER_PRINTED = {"mmS1", "mmS2", "mmBank", "Picture1"}
# The crossing group, the same in every template: (left, top, width, height).
CROSSING_GEOMETRY = {
    "lnPayee1": (-2.0, 71.47248, 105.82684, -75.5906),
    "lnPayee2": (-1.0, 98.70872, 147.40167, -105.82684),
    "mmPayeeOnly": (14.0, 5.10235, 128.50402, 98.26778),
}

# Design sample texts; the print pipeline replaces every one of them.
SAMPLE_DATE = {"mmD1": "0", "mmD2": "1", "mmM1": "0", "mmM2": "2",
               "mmY3": "2", "mmY4": "0", "mmY1": "2", "mmY2": "4"}
SAMPLE_PAYEE = "Payee Name"
SAMPLE_AMOUNT = "1,23,45,678.00"
SAMPLE_WORDS1 = "One Crore Twenty Three Lakh Forty Five Thousand"
SAMPLE_WORDS2 = "Six Hundred Seventy Eight Only"


class TemplateError(Exception):
    pass


def check(cond, message):
    if not cond:
        raise TemplateError(message)


def r8(x):
    return round(x, 8)


# ---------------------------------------------------------------------------------------------
# Element model: every field present, with its default; defaults are dropped when writing.

COMMON_DEFAULTS = {"visible": True, "printable": True, "tag": 0}
FONT_DEFAULTS = {"style": [], "color": "#000000", "charset": 1}
TEXT_DEFAULTS = {"text": "", "hAlign": "left", "vAlign": "top", "wordWrap": True,
                 "lineSpacing": 2, "gapX": 2, "gapY": 1, "rotation": 0, "autoWidth": False,
                 "rtl": False, "clipped": True}
LINE_DEFAULTS = {"diagonal": False}
PICTURE_DEFAULTS = {"image": "", "autoSize": False, "center": False, "keepAspectRatio": False,
                    "stretched": False, "highQuality": False, "transparent": False,
                    "transparentColor": "#ffffff"}
KIND_DEFAULTS = {"text": TEXT_DEFAULTS, "line": LINE_DEFAULTS, "picture": PICTURE_DEFAULTS}
GEOMETRY = ["left", "top", "width", "height"]


def element(kind, name, left, top, width, height, **fields):
    e = {"name": name, "kind": kind, "left": left, "top": top, "width": width, "height": height}
    e.update(COMMON_DEFAULTS)
    e.update(copy.deepcopy(KIND_DEFAULTS[kind]))
    for key, value in fields.items():
        check(key in e or (kind == "text" and key == "font"), f"{name}: unknown field {key}")
        e[key] = value
    if kind == "text":
        check("font" in fields, f"{name}: a text element needs a font")
    return e


def font(px, style=None):
    f = {"name": "Arial", "height": px}
    f.update(copy.deepcopy(FONT_DEFAULTS))
    if style:
        f["style"] = list(style)
    return f


def text(name, left, top, width, height, px, value, style=None, **fields):
    return element("text", name, left, top, width, height, text=value, font=font(px, style),
                   **fields)


def date_box(name, left, top, px):
    return text(name, left, top, BOX_W, BOX_H, px, SAMPLE_DATE[name], vAlign="center")


def no_bearer(left, top, width, letters, px=16):
    return text("mmNoBearer", left, top, width, 18.89765, px, "X" * letters)


def bank_label(bank_name):
    return text("mmBank", 287.24428, 177.63791, 253.22851, 18.89765, 15, bank_name,
                style=["underline"], visible=False)


def picture():
    return element("picture", "Picture1", 0.0, 0.0, PICTURE_W, PICTURE_H, printable=False,
                   image=LEAF_IMAGE, autoSize=True, center=True)


def axis_elements(bank_name):
    """The Axis layout (leaf 204 x 94 mm), element for element, in drawing order."""
    top = 23.23619362
    return [
        text("mmPayeeOnly", 14.0, 5.10235, 128.50402, 98.26778, 11, "A/C PAYEE ONLY",
             rotation=35, autoWidth=True),
        text("mmPayee", 52.7953, 71.60637, 529.1339315, 18.89763535, 15, SAMPLE_PAYEE),
        date_box("mmD1", 584.69326, top, 13),
        date_box("mmD2", 603.6088488185713, top, 13),
        date_box("mmM1", 622.5244376371429, top, 13),
        date_box("mmM2", 641.4400264557142, top, 13),
        date_box("mmY1", 698.1867929114286, top, 13),
        date_box("mmY2", 717.10238173, top, 13),
        text("mmAmount", 599.14175425, 134.1812, 139.84249528, 18.89763291, 15, SAMPLE_AMOUNT),
        text("mmAmountText1", 100.14966, 102.74026, 627.4017115, 18.89763535, 15, SAMPLE_WORDS1,
             lineSpacing=100),
        text("mmAmountText2", 32.11812, 134.87415, 461.1023915, 18.89763535, 15, SAMPLE_WORDS2,
             wordWrap=False),
        date_box("mmY3", 660.3556152742857, top, 13),
        date_box("mmY4", 679.2712040928571, top, 13),
        element("line", "lnPayee1", -2.0, 71.47248, 105.82684, -75.5906, diagonal=True),
        element("line", "lnPayee2", -1.0, 98.70872, 147.40167, -105.82684, diagonal=True),
        no_bearer(585.28386, 78.37013, 154.96073, 15),
        bank_label(bank_name),
    ]


def find(elements, name):
    hits = [e for e in elements if e["name"].lower() == name.lower()]
    check(len(hits) == 1, f"element {name} found {len(hits)} times")
    return hits[0]


# ---------------------------------------------------------------------------------------------
# The catalogue

def c_string(literal):
    check("\\" not in literal.replace('\\"', "").replace("\\\\", ""),
          f"unexpected escape in {literal!r}")
    return literal.replace('\\"', '"').replace("\\\\", "\\")


def read_catalogue():
    with open(CATALOGUE_CPP, encoding="utf-8") as f:
        source = f.read()
    row = re.compile(r'\{\s*(-?\d+)\s*,\s*"((?:[^"\\]|\\.)*)"\s*,\s*"([^"]*)"\s*,\s*(\d+)\s*,'
                     r'\s*(\d+)\s*,\s*"([^"]*)"\s*,\s*(\d+)\s*,\s*(\d+)\s*\}')
    banks = []
    for m in row.finditer(source):
        banks.append({"id": int(m.group(1)), "name": c_string(m.group(2)), "layout": m.group(3),
                      "w": int(m.group(4)), "h": int(m.group(5)), "alt": m.group(6),
                      "alt_w": int(m.group(7)), "alt_h": int(m.group(8))})
    check(len(banks) == 114, f"catalogue: {len(banks)} banks read, 114 expected")
    check([b["id"] for b in banks] == list(range(114)), "catalogue: identifiers not 0..113 in order")
    alternates = [b for b in banks if b["alt"]]
    check([b["id"] for b in alternates] == [0, 8, 10, 11, 12, 24, 28],
          "catalogue: the banks with an alternate layout are not 0, 8, 10, 11, 12, 24, 28")
    for b in banks:
        if not b["alt"]:
            check(b["alt_w"] == 0 and b["alt_h"] == 0, f"catalogue: {b['layout']} alternate size")

    with open(CATALOGUE_H, encoding="utf-8") as f:
        header = f.read()
    m = re.search(r'UnusedLayoutIN\s*=\s*"([^"]+)"', header)
    check(m is not None, "catalogue header: UnusedLayoutIN not found")
    unused = m.group(1)
    check(unused == "frxrptNationsTrustBankIN", f"unexpected unused layout {unused}")

    # Template order: catalogue order, each alternate right after its bank's standard layout,
    # then the layout that no bank uses.
    templates = []
    for b in banks:
        templates.append({"layout": b["layout"], "w": b["w"], "h": b["h"], "bank": b["name"]})
        if b["alt"]:
            templates.append({"layout": b["alt"], "w": b["alt_w"], "h": b["alt_h"],
                              "bank": b["name"]})
    templates.append({"layout": unused, "w": AXIS_LEAF_W, "h": AXIS_LEAF_H,
                      "bank": UNUSED_LAYOUT_BANK_NAME})
    names = [t["layout"] for t in templates]
    check(len(names) == 122, f"{len(names)} layouts, 122 expected")
    check(len(set(n.lower() for n in names)) == 122, "layout names are not unique")
    for t in templates:
        check(re.fullmatch(r"[A-Za-z0-9_]+", t["layout"]) is not None,
              f"layout name {t['layout']!r} is not a plain identifier")
        check(200 <= t["w"] <= 211 and 90 <= t["h"] <= 94,
              f"{t['layout']}: leaf {t['w']} x {t['h']} mm outside 200..211 x 90..94")
    check(templates[0]["layout"] == "frxrptAxisBank" and templates[0]["w"] == 204
          and templates[0]["h"] == 94, "the first template is not the 204 x 94 mm Axis layout")
    return templates


# ---------------------------------------------------------------------------------------------
# Optional elements, by position in the template order (0..121):
#   positions 0..76 (the first 77)  carry mmBank,
#   positions 63..121 (the last 59) carry Picture1, so 63..76 carry both;
#   mmS1/mmS2 go to frxrptAndhraBank and to the last two templates of the order.

BANK_LABEL_COUNT = 77
PICTURE_COUNT = 59
SEPARATOR_LAYOUTS_NAMED = ["frxrptAndhraBank"]
SEPARATOR_LAST = 2


def optional_elements(templates):
    n = len(templates)
    sep = set(SEPARATOR_LAYOUTS_NAMED) | {t["layout"] for t in templates[n - SEPARATOR_LAST:]}
    result = {}
    for i, t in enumerate(templates):
        result[t["layout"]] = {"bank": i < BANK_LABEL_COUNT,
                               "picture": i >= n - PICTURE_COUNT,
                               "separators": t["layout"] in sep}
    groups = {}
    for opts in result.values():
        key = (opts["bank"], opts["picture"], opts["separators"])
        groups[key] = groups.get(key, 0) + 1
    wanted = {(True, False, False): 62, (False, True, False): 43, (True, True, False): 14,
              (False, True, True): 2, (True, False, True): 1}
    check(groups == wanted, f"optional element groups {groups} differ from {wanted}")
    check(result["frxrptAxisBank"] == {"bank": True, "picture": False, "separators": False},
          "frxrptAxisBank must carry mmBank only")
    check(result["frxrptAndhraBank"]["separators"], "frxrptAndhraBank must carry mmS1/mmS2")
    return result


# ---------------------------------------------------------------------------------------------
# The five leaves described individually

def place_dates(elements, top, d1_left, spacing, px, slots=None):
    """Date boxes at one top; D1 at d1_left, each other box `slot` spacings to its right."""
    slots = slots or {name: i for i, name in enumerate(DATE_BOXES)}
    for name, slot in slots.items():
        e = find(elements, name)
        e["top"] = top
        e["left"] = d1_left if slot == 0 else r8(d1_left + slot * spacing)
        e["font"]["height"] = px
    for name in DATE_BOXES:
        find(elements, name)["font"]["height"] = px


def set_fields(elements, name, **fields):
    e = find(elements, name)
    for key, value in fields.items():
        check(key in e, f"{name}: unknown field {key}")
        e[key] = value


def gujarat_state(els):
    place_dates(els, 24.24, 587.69, AXIS_SPACING, 13,
                slots={"mmD1": 0, "mmD2": 1, "mmM1": 2, "mmM2": 3, "mmY1": 6, "mmY2": 7})
    set_fields(els, "mmY3", left=496.25, top=210.43, visible=False)
    set_fields(els, "mmY4", left=519.88, top=210.43, visible=False)
    set_fields(els, "mmNoBearer", left=621.15, top=69.37, width=120.94, text="X" * 18)


def andhra_bank(els):
    place_dates(els, 15.24, 579.6, 21.36, 15)
    set_fields(els, "mmPayee", top=58.61, height=22.68)


def state_bank_of_india(els):
    place_dates(els, 25.24, 601.60, AXIS_SPACING, 15)
    set_fields(els, "mmPayee", left=63.69, top=72.61, width=495.12)
    set_fields(els, "mmNoBearer", left=563.0, top=77.59, width=192.76)


UNION_1_AMOUNT_WIDTH = r8(52 * MM)  # the figures box of the widest leaf, 52 mm


def union_bank_gold_privilege_1(els):
    place_dates(els, 20.24, 583.69, AXIS_SPACING, 19)
    # At 19 px the Axis width holds only short amounts; the box grows to the left, its right end
    # staying where the right-edge shift put it, so that every amount up to 2,00,00,00,000.00
    # fits at design size.
    amount = find(els, "mmAmount")
    right = amount["left"] + amount["width"]
    set_fields(els, "mmAmount", left=r8(right - UNION_1_AMOUNT_WIDTH), width=UNION_1_AMOUNT_WIDTH,
               height=26.46)
    amount["font"]["height"] = 19
    for name in ["mmPayee", "mmAmountText1", "mmAmountText2"]:
        set_fields(els, name, height=22.68)
        find(els, name)["font"]["height"] = 16
    set_fields(els, "mmNoBearer", left=695.18, width=60.47)


def sbh(els):
    place_dates(els, 29.24, 594.14, AXIS_SPACING, 13)
    set_fields(els, "mmAmountText1", top=105.74)
    set_fields(els, "mmAmountText2", top=136.87)


DESCRIBED = {
    "frxrptGujaratState": ((202, 93), gujarat_state),
    "frxrptAndhraBank": ((203, 93), andhra_bank),
    "frxrptStateBankOfIndia": ((207, 94), state_bank_of_india),
    "frxrptUnionBank_GoldPrivilege_1": ((211, 90), union_bank_gold_privilege_1),
    "frxrptSBH": ((203, 91), sbh),
}


# ---------------------------------------------------------------------------------------------
# Building one template

def separators(elements):
    """mmS1/mmS2: invisible "-" boxes below the leaf, under the column just right of mmM2 / mmY1."""
    px = find(elements, "mmD1")["font"]["height"]
    out = []
    for name, after in (("mmS1", "mmM2"), ("mmS2", "mmY1")):
        left = r8(find(elements, after)["left"] + BOX_W)
        out.append(text(name, left, 560.0, BOX_W, BOX_H, px, "-", vAlign="center",
                        visible=False))
    return out


# ---------------------------------------------------------------------------------------------
# The envelope: one text element on a custom 241 x 114 mm landscape page without margins

ENVELOPE = "frxrptEnvelope"
ENVELOPE_W = 241
ENVELOPE_H = 114
ADDRESS_H = 18.89765  # the address block's designed height, 5 mm
ADDRESS_W = 377.953  # designed width, 100 mm; auto width replaces it when printing


def envelope_template():
    left = r8((ENVELOPE_W * MM - ADDRESS_W) / 2)
    top = r8((ENVELOPE_H - ADDRESS_H) / 2 * MM)
    return {
        "name": ENVELOPE,
        "author": "",
        "printer": "Default",
        "page": {"name": "Page1", "paperSize": 256, "width": ENVELOPE_W, "height": ENVELOPE_H,
                 "orientation": "landscape",
                 "margins": {"left": 0, "top": 0, "right": 0, "bottom": 0}},
        "elements": [text("mmAddress", left, top, ADDRESS_W, ADDRESS_H, 16, "", autoWidth=True)],
    }


def validate_envelope(report):
    check(report["page"]["paperSize"] == 256 and report["page"]["orientation"] == "landscape",
          f"{ENVELOPE}: the page must be a custom landscape paper")
    check(set(report["page"]["margins"].values()) == {0}, f"{ENVELOPE}: margins must be 0")
    [address] = report["elements"]
    check(address["name"] == "mmAddress" and address["autoWidth"], f"{ENVELOPE}: mmAddress")
    centre = report["page"]["width"] * MM / 2
    check(abs(address["left"] + address["width"] / 2 - centre) < 1e-6,
          f"{ENVELOPE}: mmAddress is not centred")
    check(address["font"] == font(16), f"{ENVELOPE}: mmAddress needs Arial 16 px regular black")


def boxes_overlap(a, b):
    return (a["left"] < b["left"] + b["width"] and b["left"] < a["left"] + a["width"]
            and a["top"] < b["top"] + b["height"] and b["top"] < a["top"] + a["height"])


def end_payee_before_strike_out(els):
    """The strike-out follows the leaf's right edge and the payee line does not: where the
    strike-out moves over the payee line (a leaf narrower than Axis), the line ends the Axis gap
    before it, so a payee that fills its line never prints into the X letters."""
    payee, strike_out = find(els, "mmPayee"), find(els, "mmNoBearer")
    width = r8(strike_out["left"] - PAYEE_STRIKE_OUT_GAP - payee["left"])
    if width < payee["width"] and boxes_overlap(payee, strike_out):
        payee["width"] = width


def build(t, opts):
    els = axis_elements(t["bank"])
    dx = r8((t["w"] - AXIS_LEAF_W) * MM)
    if dx != 0:
        for name in RIGHT_ANCHORED:
            e = find(els, name)
            e["left"] = r8(e["left"] + dx)
    if t["layout"] in DESCRIBED:
        (w, h), adjust = DESCRIBED[t["layout"]]
        check((t["w"], t["h"]) == (w, h),
              f"{t['layout']}: catalogue leaf {t['w']} x {t['h']} mm, expected {w} x {h}")
        adjust(els)
    end_payee_before_strike_out(els)
    if not opts["bank"]:
        els = [e for e in els if e["name"] != "mmBank"]
    if opts["picture"]:
        els = [picture()] + els
    if opts["separators"]:
        els = els + separators(els)
    return {
        "name": t["layout"],
        "author": "",
        "printer": "Default",
        "page": {"name": "Page1", "paperSize": 9, "width": 297, "height": 210,
                 "orientation": "landscape",
                 "margins": {"left": 10, "top": 10, "right": 10, "bottom": 10}},
        "elements": els,
    }


# ---------------------------------------------------------------------------------------------
# Checks

def in_range(value, lo, hi):
    return lo <= value <= hi


def check_range(tname, what, value, lo, hi):
    check(in_range(value, lo, hi), f"{tname}: {what} = {value} outside {lo}..{hi}")


def validate(report, t, opts, axis_reference):
    tn = report["name"]
    els = report["elements"]
    W = t["w"] * MM
    H = t["h"] * MM
    names = [e["name"] for e in els]
    check(len(set(n.lower() for n in names)) == len(names), f"{tn}: duplicate element names")
    for n in REQUIRED:
        check(n in names, f"{tn}: {n} missing")
    optional = set(names) - set(REQUIRED)
    expected_optional = set()
    if opts["bank"]:
        expected_optional.add("mmBank")
    if opts["picture"]:
        expected_optional.add("Picture1")
    if opts["separators"]:
        expected_optional |= {"mmS1", "mmS2"}
    check(optional == expected_optional, f"{tn}: optional elements {sorted(optional)}")

    page = report["page"]
    check(page["paperSize"] == 9 and page["width"] == 297 and page["height"] == 210
          and page["orientation"] == "landscape", f"{tn}: design page is not A4 landscape")

    for e in els:
        name = e["name"]
        check(e["kind"] in KIND_DEFAULTS, f"{tn}.{name}: kind {e['kind']}")
        for g in GEOMETRY:
            check(isinstance(e[g], float), f"{tn}.{name}: {g} is not a number")
        check(e["width"] > 0, f"{tn}.{name}: width not positive")
        check(e["kind"] == "line" or e["height"] > 0, f"{tn}.{name}: height not positive")
        check(e["tag"] == 0, f"{tn}.{name}: tag set")
        if e["kind"] == "text":
            f = e["font"]
            check(f["name"] == "Arial" and f["color"] == "#000000" and f["charset"] == 1,
                  f"{tn}.{name}: font is not black Arial")
            check(isinstance(f["height"], int) and f["height"] > 0,
                  f"{tn}.{name}: font height {f['height']}")
            check(f["style"] == (["underline"] if name == "mmBank" else []),
                  f"{tn}.{name}: font style {f['style']}")
        # Everything that reaches the paper lies on the leaf (the crossing lines start just
        # outside its top-left corner by design).
        prints = e["visible"] and e["printable"] and name not in NEVER_PRINTED
        if prints and name not in ("lnPayee1", "lnPayee2"):
            check(e["left"] >= 0 and e["top"] >= 0 and e["left"] + e["width"] <= W
                  and e["top"] + e["height"] <= H,
                  f"{tn}.{name}: ({e['left']}, {e['top']}, {e['width']}, {e['height']}) "
                  f"is not within the {t['w']} x {t['h']} mm leaf")

    def el(n):
        return find(els, n)

    printed = [el(n) for n in PRINTED_TEXT if el(n)["visible"]]
    for i, a in enumerate(printed):
        for b in printed[i + 1:]:
            check(not boxes_overlap(a, b), f"{tn}: {a['name']} and {b['name']} overlap")

    # The crossing group is the Axis one in every template.
    for n in CROSSING:
        check(el(n) == axis_reference[n], f"{tn}.{n} differs from the Axis layout")
        check(tuple(el(n)[g] for g in GEOMETRY) == CROSSING_GEOMETRY[n],
              f"{tn}.{n}: crossing geometry {tuple(el(n)[g] for g in GEOMETRY)}")
    check(el("lnPayee1")["diagonal"] and el("lnPayee2")["diagonal"], f"{tn}: crossing not diagonal")
    check(el("mmPayeeOnly")["rotation"] == 35 and el("mmPayeeOnly")["autoWidth"]
          and el("mmPayeeOnly")["text"] == "A/C PAYEE ONLY", f"{tn}: mmPayeeOnly settings")

    payee, words1, words2, amount = el("mmPayee"), el("mmAmountText1"), el("mmAmountText2"), el("mmAmount")
    check_range(tn, "mmPayee.left", payee["left"], 47.7, 148.7)
    check_range(tn, "mmPayee.top", payee["top"], 58.6, 91.6)
    check_range(tn, "mmPayee.width", payee["width"], 449.8, 669.0)
    check_range(tn, "mmAmountText1.left", words1["left"], 54.4, 134.1)
    check_range(tn, "mmAmountText1.top", words1["top"], 90.1, 127.7)
    check_range(tn, "mmAmountText1.width", words1["width"], 378.0, 680.3)
    check_range(tn, "mmAmountText2.left", words2["left"], 18.7, 52.6)
    check_range(tn, "mmAmountText2.top", words2["top"], 121.9, 159.9)
    check_range(tn, "mmAmountText2.width", words2["width"], 412.0, 529.1)
    check_range(tn, "mmAmount.left", amount["left"], 466.1, 627.1)
    check_range(tn, "mmAmount.top", amount["top"], 121.2, 154.2)
    for e in (payee, words1, words2):
        check(e["font"]["height"] in (15, 16), f"{tn}.{e['name']}: font {e['font']['height']} px")
    check_range(tn, "mmAmount font", amount["font"]["height"], 15, 19)
    check(words1["lineSpacing"] == 100, f"{tn}: mmAmountText1 line spacing is not 100")
    check(words2["wordWrap"] is False, f"{tn}: mmAmountText2 wraps")

    # Date boxes: one font; the boxes that print share one top and lie D1 D2 M1 M2 Y3 Y4 Y1 Y2
    # from left to right at one even spacing. Where the century is on the leaf (mmY3/mmY4
    # invisible, parked), M2 and Y1 are three spacings apart.
    boxes = [el(n) for n in DATE_BOXES]
    px = {b["font"]["height"] for b in boxes}
    check(len(px) == 1, f"{tn}: date digits in several sizes {sorted(px)}")
    check_range(tn, "date digit font", px.pop(), 13, 19)
    for b in boxes:
        check(b["width"] == BOX_W and b["height"] == BOX_H, f"{tn}.{b['name']}: box size")
        check(b["vAlign"] == "center", f"{tn}.{b['name']}: digit not centred vertically")
    century_on_leaf = not el("mmY3")["visible"]
    check(el("mmY3")["visible"] == el("mmY4")["visible"], f"{tn}: mmY3/mmY4 visibility differs")
    if century_on_leaf:
        slots = {"mmD1": 0, "mmD2": 1, "mmM1": 2, "mmM2": 3, "mmY1": 6, "mmY2": 7}
    else:
        slots = {n: i for i, n in enumerate(DATE_BOXES)}
    printing = [el(n) for n in slots]
    for b in printing:
        check(b["visible"], f"{tn}.{b['name']}: invisible")
        check(b["top"] == printing[0]["top"], f"{tn}.{b['name']}: top differs from mmD1")
        check_range(tn, f"{b['name']}.top", b["top"], 13.2, 36.2)
    d1 = el("mmD1")["left"]
    check_range(tn, "mmD1.left", d1, 459.1, 608.1)
    spacing = el("mmD2")["left"] - d1
    check_range(tn, "date box spacing", spacing, 18.6, 24.8)
    for n, slot in slots.items():
        check(abs(el(n)["left"] - (d1 + slot * spacing)) < 1e-6,
              f"{tn}.{n}: not at {slot} spacings from mmD1")
    if century_on_leaf:
        for n in ("mmY3", "mmY4"):
            b = el(n)
            check(abs(b["top"] - printing[0]["top"]) > BOX_H, f"{tn}.{n}: parked on the date row")

    crossing_text = el("mmPayeeOnly")
    check(crossing_text["font"]["height"] == 11, f"{tn}: mmPayeeOnly font")
    nb = el("mmNoBearer")
    check_range(tn, "mmNoBearer font", nb["font"]["height"], 13, 16)
    check(re.fullmatch(r"X{4,24}", nb["text"]) is not None,
          f"{tn}: mmNoBearer text {nb['text']!r} is not 4..24 capital X letters")

    if "mmBank" in names:
        b = el("mmBank")
        check(not b["visible"] and b["text"] == t["bank"] and b["font"]["height"] == 15,
              f"{tn}: mmBank")
    if "Picture1" in names:
        p = el("Picture1")
        check(els[0] is p, f"{tn}: Picture1 is not drawn first")
        check(p == picture(), f"{tn}: Picture1 settings")
    for n in ("mmS1", "mmS2"):
        if n in names:
            s = el(n)
            check(not s["visible"] and s["text"] == "-", f"{tn}.{n}: not an invisible '-'")
            check_range(tn, f"{n}.top", s["top"], 546, 623)
            check(s["top"] > H, f"{tn}.{n}: not below the leaf")
            check(s["font"]["height"] == el("mmD1")["font"]["height"],
                  f"{tn}.{n}: font differs from the date digits")


def check_axis_exact(report):
    """frxrptAxisBank is the Axis layout value for value."""
    expected = axis_elements("Axis Bank")
    check(report["elements"] == expected, "frxrptAxisBank differs from the Axis layout")
    order = [e["name"] for e in report["elements"]]
    check(order == ["mmPayeeOnly", "mmPayee", "mmD1", "mmD2", "mmM1", "mmM2", "mmY1", "mmY2",
                    "mmAmount", "mmAmountText1", "mmAmountText2", "mmY3", "mmY4", "lnPayee1",
                    "lnPayee2", "mmNoBearer", "mmBank"], "frxrptAxisBank element order")
    payee, strike_out = find(report["elements"], "mmPayee"), find(report["elements"], "mmNoBearer")
    check(abs(strike_out["left"] - (payee["left"] + payee["width"]) - PAYEE_STRIKE_OUT_GAP) < 1e-7,
          "Axis payee line does not end 3.3546285 before the strike-out")
    lefts = [find(report["elements"], n)["left"] for n in DATE_BOXES]
    for a, b in zip(lefts, lefts[1:]):
        check(abs((b - a) - AXIS_SPACING) < 1e-7, "Axis date boxes are not 18.91558882 apart")


def check_plan(report, t, axis_report):
    """A template not described individually is the Axis layout with the right-edge shift; on a
    narrower leaf the payee line's right end moves with it."""
    dx = r8((t["w"] - AXIS_LEAF_W) * MM)
    for a in axis_report["elements"]:
        if a["name"] == "mmBank" or a["name"] not in [e["name"] for e in report["elements"]]:
            continue
        e = find(report["elements"], a["name"])
        expected = copy.deepcopy(a)
        if a["name"] in RIGHT_ANCHORED and dx != 0:
            expected["left"] = r8(a["left"] + dx)
        if a["name"] == "mmPayee" and dx < 0:
            expected["width"] = r8(a["width"] + dx)
        check(e == expected, f"{t['layout']}.{a['name']} does not follow the plan")


# ---------------------------------------------------------------------------------------------
# Writing

FIELD_ORDER = (["name", "kind"] + GEOMETRY + list(COMMON_DEFAULTS) + ["text", "font"]
               + [k for k in TEXT_DEFAULTS if k != "text"] + list(LINE_DEFAULTS)
               + list(PICTURE_DEFAULTS))


def strip_defaults(e):
    """The element as written: fields in a fixed order, fields equal to their default left out."""
    out = {}
    defaults = dict(COMMON_DEFAULTS)
    defaults.update(KIND_DEFAULTS[e["kind"]])
    check(set(e) <= set(FIELD_ORDER), f"{e['name']}: field outside the written order")
    for key in sorted(e, key=FIELD_ORDER.index):
        value = e[key]
        if key == "font":
            f = {k: v for k, v in value.items() if not (k in FONT_DEFAULTS and v == FONT_DEFAULTS[k])}
            out[key] = f
        elif key in defaults and value == defaults[key] and type(value) is type(defaults[key]):
            continue
        else:
            out[key] = value
    return out


def expand_defaults(e):
    full = {}
    full.update({k: e[k] for k in ("name", "kind", "left", "top", "width", "height")})
    full.update(COMMON_DEFAULTS)
    full.update(copy.deepcopy(KIND_DEFAULTS[e["kind"]]))
    for key, value in e.items():
        if key == "font":
            f = copy.deepcopy(FONT_DEFAULTS)
            f.update(value)
            full["font"] = f
        else:
            full[key] = value
    return full


def dumps(value):
    return json.dumps(value, ensure_ascii=False, allow_nan=False, separators=(", ", ": "))


def to_json(report):
    lines = ["{"]
    for key in ("name", "author", "printer", "page"):
        lines.append(f' {dumps(key)}: {dumps(report[key])},')
    lines.append(' "elements": [')
    els = [strip_defaults(e) for e in report["elements"]]
    for i, e in enumerate(els):
        lines.append("  " + dumps(e) + ("," if i + 1 < len(els) else ""))
    lines.append(" ]")
    lines.append("}")
    return "\n".join(lines) + "\n"


def check_round_trip(report, written):
    back = json.loads(written)
    check(back["name"] == report["name"] and back["page"] == report["page"],
          f"{report['name']}: header does not read back")
    full = [expand_defaults(e) for e in back["elements"]]
    check(full == report["elements"], f"{report['name']}: elements do not read back")
    for e in back["elements"]:
        check(e["kind"] in KIND_DEFAULTS, "kind")
        for g in GEOMETRY:
            check(isinstance(e[g], float), f"{report['name']}.{e['name']}: {g} not a number")


# ---------------------------------------------------------------------------------------------
# leaf.png: a schematic blank leaf, 204 x 94 mm at 96 dpi, one pixel per report unit

def leaf_png():
    w, h = 771, 355
    px = [bytearray(b"\xff" * w) for _ in range(h)]

    def hline(x0, x1, y, v):
        for x in range(max(0, x0), min(w - 1, x1) + 1):
            px[y][x] = v

    def vline(x, y0, y1, v):
        for y in range(max(0, y0), min(h - 1, y1) + 1):
            px[y][x] = v

    def rect(x0, y0, x1, y1, v):
        hline(x0, x1, y0, v)
        hline(x0, x1, y1, v)
        vline(x0, y0, y1, v)
        vline(x1, y0, y1, v)

    axis = {e["name"]: e for e in axis_elements("")}

    def edges(name):
        e = axis[name]
        return (int(round(e["left"])), int(round(e["top"])),
                int(round(e["left"] + e["width"])), int(round(e["top"] + e["height"])))

    rect(0, 0, w - 1, h - 1, 150)  # the leaf's outline
    for name in DATE_BOXES:
        rect(*edges(name), 170)
    for name in ("mmPayee", "mmAmountText1", "mmAmountText2"):
        x0, _, x1, y1 = edges(name)
        hline(x0, x1, y1, 170)
    rect(*edges("mmAmount"), 170)

    raw = b"".join(b"\x00" + bytes(row) for row in px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)

    ihdr = struct.pack(">IIBBBBB", w, h, 8, 0, 0, 0, 0)  # 8-bit greyscale
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def qrc(names):
    lines = ["<!DOCTYPE RCC>", '<RCC version="1.0">', '<qresource prefix="/templates">']
    lines += [f"    <file>{n}</file>" for n in names]
    lines += ["</qresource>", "</RCC>"]
    return "\n".join(lines) + "\n"


def write(path, data):
    mode = "wb" if isinstance(data, bytes) else "w"
    kwargs = {} if mode == "wb" else {"encoding": "utf-8", "newline": "\n"}
    with open(path, mode, **kwargs) as f:
        f.write(data)


def main():
    templates = read_catalogue()
    opts = optional_elements(templates)
    axis_report = build(templates[0], opts["frxrptAxisBank"])
    check_axis_exact(axis_report)
    axis_reference = {e["name"]: e for e in axis_report["elements"]}

    outputs = []
    for t in templates:
        report = build(t, opts[t["layout"]])
        validate(report, t, opts[t["layout"]], axis_reference)
        if t["layout"] not in DESCRIBED:
            check_plan(report, t, axis_report)
        written = to_json(report)
        check_round_trip(report, written)
        outputs.append((t["layout"] + ".json", written))

    counts = {"mmBank": 0, "Picture1": 0, "mmS1": 0}
    for _, written in outputs:
        names = [e["name"] for e in json.loads(written)["elements"]]
        for n in counts:
            counts[n] += n in names
    check(counts == {"mmBank": 77, "Picture1": 59, "mmS1": 3}, f"optional element counts {counts}")

    envelope = envelope_template()
    validate_envelope(envelope)
    written = to_json(envelope)
    check_round_trip(envelope, written)
    outputs.append((ENVELOPE + ".json", written))

    png = leaf_png()
    files = [name for name, _ in outputs] + ["leaf.png"]
    check(len(files) == 124, "file count")
    for name, written in outputs:
        write(os.path.join(HERE, name), written)
    write(os.path.join(HERE, "leaf.png"), png)
    write(os.path.join(HERE, "templates.qrc"), qrc(files))
    print(f"wrote {len(outputs)} templates (the envelope's included), leaf.png and templates.qrc to {HERE}")


if __name__ == "__main__":
    try:
        main()
    except TemplateError as err:
        sys.exit(f"make_templates.py: {err}")
