#!/usr/bin/env python3
"""Writes the standard build's window definition (TForm1.ui here) from the bind
build's (../console/TForm1.ui): the controls both windows share keep their names
and settings; the sensor and CPI groups go; the status lamps, the serial-number
and RFID panel, the RF power list and the standard options come in; the layout is
the standard window's own. Run it again after the bind window's definition changed."""
import copy
import os
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
CAPTION = "Virelon 2.4GHz RF SoC Manufacture Tool V0.35 STD"

tree = ET.parse(os.path.join(HERE, "..", "console", "TForm1.ui"))
root = tree.getroot()
root.find("class").text = "console_std::TForm1"
form = root.find("widget")
frame = form.find("widget")  # glzForm1


def find(name, parent=root):
    for w in parent.iter("widget"):
        if w.get("name") == name:
            return w
    raise KeyError(name)


def parent_of(name):
    for p in root.iter():
        for c in p.findall("widget"):
            if c.get("name") == name:
                return p
    raise KeyError(name)


def remove(*names):
    for n in names:
        parent_of(n).remove(find(n))


def prop(w, name, kind, value, stdset=True):
    for p in w.findall("property"):
        if p.get("name") == name:
            w.remove(p)
    p = ET.SubElement(w, "property", {"name": name})
    if not stdset:
        p.set("stdset", "0")
    if kind == "rect":
        r = ET.SubElement(p, "rect")
        for k, v in zip(("x", "y", "width", "height"), value):
            ET.SubElement(r, k).text = str(v)
    else:
        ET.SubElement(p, kind).text = str(value)
    # Properties before child widgets, as the designer writes them.
    w.remove(p)
    first_child = next((i for i, c in enumerate(list(w)) if c.tag == "widget"), len(list(w)))
    w.insert(first_child, p)
    return w


def geometry(name, x, y, w, h):
    prop(find(name), "geometry", "rect", (x, y, w, h))


def add(parent, cls, name, rect, caption=None, hidden=False, **props):
    w = ET.SubElement(parent, "widget", {"class": cls, "name": name})
    prop(w, "geometry", "rect", rect)
    if caption is not None:
        if cls == "QLabel":
            prop(w, "text", "string", caption)
        else:
            prop(w, "Caption", "string", caption, stdset=False)
    if hidden:
        prop(w, "visible", "bool", "false")
    for k, (kind, v, std) in props.items():
        prop(w, k, kind, v, std)
    return w


def move_to(name, new_parent):
    w = find(name)
    parent_of(name).remove(w)
    new_parent.append(w)
    return w


for w in (form, frame):
    prop(w, "geometry", "rect", (0, 0, 900, 740))
prop(form, "windowTitle", "string", CAPTION)
prop(frame, "Caption", "string", CAPTION, stdset=False)

# What the standard window does not have.
remove("gbPowerOnBind", "gbDCDC", "gbSmoother", "gbPAN3204L", "gbCPISelect", "gbPAN3204LL", "gbSelf",
       "rbRF_CPI_MH", "rbRF_CPI_ML", "gbFnKey", "gbBindMode", "cbRXAutoBind", "lblResult1", "gbDoubleCount")
find("gbA4005").set("name", "gbPO_BIND")
# Set TX always stages the power-on auto-connect's Disable values: the group stays hidden.
prop(find("gbPO_BIND"), "visible", "bool", "false")

# Top band: logo, USB state with the two lamps, language, soft bind and its pictures.
status = find("gbSysStatus")
geometry("gbSysStatus", 414, 32, 380, 72)
for n, x in (("lblVID", 8), ("edtVID", 38), ("lblPID", 192), ("edtPID", 222)):
    r = find(n).find("property/rect")
    r.find("x").text = str(x)
for lamp, edit, x in (("ledRX", "edtRX", 8), ("ledTX", "edtTX", 192)):
    add(status, "TlxALed", lamp, (x, 42, 22, 22), LEDStyle=("enum", "TlxALed::LEDSqLarge", False),
        Blink=("bool", "false", False))
    add(status, "TglzEdit", edit, (x + 26, 43, 150, 21), readOnly=("bool", "true", True),
        text=("string", "Mouse %s Not Ready" % edit[3:], True))
geometry("cbbLang", 8, 102, 96, 22)
geometry("btnCombo_Cmd_Soft_Bind_SW", 110, 99, 120, 28)
# The device pictures wholly inside the frame's 894-pixel client width.
geometry("gifBind", 796, 32, 96, 96)
geometry("imgNoneDev", 796, 32, 96, 96)
geometry("imgConnected", 796, 32, 96, 96)
for n in ("imgNoneDev", "imgConnected"):
    prop(find(n), "Transparent", "bool", "true", stdset=False)

# Settings: three columns.
setting = find("gbSetting")
prop(setting, "visible", "bool", "true")
geometry("gbSetting", 8, 130, 884, 286)
for n, r in {
    # gbISS just wide enough for its Traditional Chinese caption, gbWKUP for
    # "Motion+Button Wakeup".
    "gbCustKey": (8, 18, 262, 64), "gbISS": (8, 86, 122, 58), "gbWKUP": (132, 86, 138, 58),
    "gbNL": (8, 148, 262, 76), "gbBTY": (8, 228, 262, 50),
    "gbVIDPID": (276, 18, 262, 104), "gbRXType": (276, 126, 128, 58), "gbPO_BIND": (404, 126, 154, 58),
    "gbCPI": (276, 188, 128, 58),
}.items():
    geometry(n, *r)
# "Keyboard + Mouse" with room to spare for a wider system font; as wide as gbCPI.
for n, y in (("rbMouseOnly", 18), ("rbKbdMse", 36)):
    geometry(n, 5, y, 120, 17)
# Two stacked CPI radios in the window's own font.
for n, y in (("rbRF_CPI_H", 18), ("rbRF_CPI_L", 36)):
    geometry(n, 8, y, 112, 17)
    for p in find(n).findall("property"):
        if p.get("name") == "font":
            find(n).remove(p)
for n, y in (("rbRF_DR_25", 18), ("rbRF_DR_2A", 36)):
    geometry(n, 2, y, 135, 17)
geometry("cbRF_Set_BTY_Low_Level", 8, 20, 246, 22)
# Room for the custom-key lists at either left the captions give them (65 or 90).
for n, y in (("cbCustKey1", 18), ("cbCustKey2", 40)):
    geometry(n, 65, y, 165, 22)
for n in ("rbRF_DR_55", "rbRF_DR_5A"):
    geometry(n, 8, 18 if n.endswith("55") else 36, 138, 17)
add(setting, "QLabel", "lblRFPower", (410, 192, 60, 16), "RF Power")
power = add(setting, "TglzComboBox", "ComboRFPower", (410, 210, 148, 22))
for level in ("0", "-5", "-10", "-20"):
    item = ET.SubElement(power, "item")
    p = ET.SubElement(item, "property", {"name": "text"})
    ET.SubElement(p, "string", {"notr": "true"}).text = level
prop(power, "currentIndex", "number", 3)
add(setting, "TglzCheckBox", "cbResetRF", (276, 254, 262, 17), "Reset RF after Setting",
    Checked=("bool", "true", False))

bind = move_to("gbBIND", setting)
geometry("gbBIND", 564, 18, 312, 80)
geometry("cbKeyboardbind", 8, 18, 300, 17)
# The keyboard bind is an option of this build's run: shown, where the bind window hides it.
prop(find("cbKeyboardbind"), "visible", "bool", "true")
add(bind, "TglzCheckBox", "LRMBinding", (8, 38, 300, 17), "L+R+M Binding")
add(bind, "TglzCheckBox", "CallZEPH", (8, 58, 300, 17), "Call ZEPH_RF_auto.exe after PASS")
move_to("EraseEEPROM", setting)
geometry("EraseEEPROM", 564, 102, 312, 88)
# Each erase button beside the check box that arms it: Erase TX, then Erase RX.
geometry("glzButton2", 8, 20, 140, 26)
geometry("TX_Erased", 156, 24, 150, 17)
geometry("glzButton1", 8, 52, 140, 26)
geometry("RX_Erased", 156, 56, 150, 17)
move_to("glzGroupBox2", setting)
geometry("glzGroupBox2", 564, 194, 312, 84)
geometry("lblSleep", 8, 24, 60, 16)
geometry("glzSpinEdit1", 70, 22, 60, 21)
geometry("Label3", 140, 24, 180, 16)
geometry("lblWakeupPeriod", 8, 54, 60, 16)
geometry("glzSpinEdit2", 70, 52, 60, 21)
geometry("Label4", 140, 54, 180, 16)

# The run: Go, time and result; FormResize keeps it at the bottom above the bar.
go = add(frame, "TglzGroupBox", "gbGo", (8, 404, 884, 64))
prop(go, "Caption", "string", "", stdset=False)
for n, r in {"btnGo": (8, 10, 200, 48), "edtCaliTime": (216, 22, 80, 24), "lblResult": (310, 18, 330, 30),
             "lblHotKey": (660, 26, 216, 16)}.items():
    move_to(n, go)
    geometry(n, *r)
# The run's pictures (the finished unit, the keyboard-bind wait) lie on the group's background.
add(go, "TglzImagePanel", "Image1", (640, 10, 16, 16), hidden=True, Transparent=("bool", "true", False))
add(go, "TglzImagePanel", "Image2", (640, 30, 16, 16), hidden=True, Transparent=("bool", "true", False))

# The serial-number and RFID panel; start-up hides it for good.
panel_top = 476
gb1 = add(frame, "TglzGroupBox", "gb1", (8, panel_top, 884, 30), "")
add(gb1, "QLabel", "lblRFIDNOTE", (8, 10, 860, 16), "Program will skip values that reserved for system.")
for side, top in (("RX", panel_top + 34), ("TX", panel_top + 184)):
    g = add(frame, "TglzGroupBox", "gb" + side, (8, top, 884, 150), side + " Serial Number / RFID")
    add(g, "TglzCheckBox", f"cb{side}_IsSN", (8, 18, 160, 17), "Write Serial Number")
    add(g, "TglzCheckBox", f"cb{side}_IsDate", (176, 18, 200, 17), "Date YY(00-99)+DD(1-366) 2Bytes")
    add(g, "QLabel", f"lbl{side}_Date", (384, 18, 120, 16), "")
    add(g, "QLabel", f"lbl{side}_FixSN", (8, 42, 90, 16), "Fixed Part")
    add(g, "QLabel", f"lbl{side}_FixSNByte", (100, 42, 40, 16), "Bytes")
    add(g, "TglzSpinEdit", f"edt{side}_FixByteCount", (140, 40, 40, 21))
    add(g, "QLabel", f"lbl{side}_FixSNV", (190, 42, 50, 16), "Value")
    add(g, "TglzEdit", f"edt{side}_FixSN", (240, 40, 140, 21))
    add(g, "TglzRadioButton", f"rb{side}_FixAscii", (390, 42, 60, 17), "ASCII")
    add(g, "TglzRadioButton", f"rb{side}_FixHex", (452, 42, 60, 17), "HEX")
    add(g, "QLabel", f"lbl{side}_IncSN", (8, 68, 90, 16), "Increasing Part")
    add(g, "QLabel", f"lbl{side}_IncSNByte", (100, 68, 40, 16), "Bytes")
    add(g, "TglzSpinEdit", f"edt{side}_IncByteCount", (140, 66, 40, 21))
    for col, (label, field) in enumerate((("IncInitSN", "IncInitSN"), ("IncCurrentSN", "IncCurrentSN"),
                                          ("IncNextSN", "IncNextSN"))):
        add(g, "QLabel", f"lbl{side}_{label}", (190 + col * 230, 94, 60, 16), label[3:])
        add(g, "TglzEdit", f"edt{side}_{field}", (250 + col * 230, 92, 160, 21))
    add(g, "TglzRadioButton", f"rb{side}_RandomRFID", (8, 122, 90, 17), "Random")
    add(g, "TglzRadioButton", f"rb{side}_CustomRFID", (100, 122, 90, 17), "Custom")
    for col, name in enumerate(("IncInitRFID", "IncCurrentRFID", "IncNextRFID")):
        add(g, "QLabel", f"lbl{side}_{name}", (190 + col * 230, 122, 60, 16), name[3:])
        add(g, "THexEdit", f"edt{side}_{name}", (250 + col * 230, 120, 160, 21))
for n in ("gb1", "gbRX", "gbTX"):
    prop(find(n), "visible", "bool", "false")
add(frame, "TglzEdit", "edtMseDongleAddr", (8, 700, 120, 21), hidden=True)
add(frame, "TglzEdit", "edtTX_SN", (136, 700, 160, 21), hidden=True)
add(frame, "TglzEdit", "edtRX_SN", (304, 700, 160, 21), hidden=True)
add(frame, "QLabel", "lbl14", (8, 680, 120, 16), "Dongle Address", hidden=True)
add(frame, "QLabel", "lbl55", (136, 680, 120, 16), "TX SN", hidden=True)
add(frame, "QLabel", "Label2", (304, 680, 120, 16), "RX SN", hidden=True)
add(frame, "QListWidget", "DevListBox", (480, 680, 120, 40), hidden=True)
add(frame, "QListWidget", "lstDebug", (610, 680, 280, 40), hidden=True)

# The progress bar stays last so it lies above the panels it spans.
move_to("pbSetTX", frame)
geometry("pbSetTX", 0, 720, 900, 20)

customs = root.find("customwidgets")
c = ET.SubElement(customs, "customwidget")
ET.SubElement(c, "class").text = "TlxALed"
ET.SubElement(c, "extends").text = "QWidget"
ET.SubElement(c, "header").text = "console_std/TlxALed.h"

ET.indent(tree, space=" ")
tree.write(os.path.join(HERE, "TForm1.ui"), encoding="UTF-8", xml_declaration=True)
