#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Vantor Software
# SPDX-License-Identifier: LicenseRef-proprietary
"""Reads the calculator's window over AT-SPI as a screen reader does and checks what it finds:
one check box per bit from bit 63 to bit 0, the operations as radio buttons with NOP checked,
one check box for the tooltips, and the balloons' texts as descriptions. Then presses the check
boxes of bits 0 and 2 as a reader's user would, and expects to be told of the two changes, A to
be 5 and those two checked, and the nibble cells to be heard with the digits of the LED row, also
after a value is typed into B. Last, opens the Inspector with Ctrl+I, changes its "Show" choice
with the arrow keys, expecting to be told of each new choice, reads its lines, each named so
that it is understood alone, and moves over them with the keys, expecting to be told of the
focus on each line. Then chooses a layout with the keys and reads its fields, each with what it is
for as its description."""
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

warnings.filterwarnings("ignore", category=DeprecationWarning)
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def find_window(name="The Vantor Bitmill 64"):
    for _ in range(100):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == "bitmill64":
                for j in range(app.get_child_count()):
                    window = app.get_child_at_index(j)
                    if window is not None and window.get_name() == name:
                        return window
        time.sleep(0.1)
    return None


def checked(obj):
    return obj.get_state_set().contains(Atspi.StateType.CHECKED)


def press(obj):
    for k in range(obj.get_n_actions()):
        if obj.get_action_name(k).lower() == "press":
            return obj.do_action(k)
    return False


window = find_window()
if window is None:
    print("read_tree: no calculator window on the accessibility bus")
    sys.exit(1)
# While the running light plays (it does from the start), the reader is told next to nothing:
# the light is a decoration. Every event about an object counts, for three seconds, at most one a
# second.
heard = []
everything = Atspi.EventListener.new(lambda event: heard.append(event.type))
everything.register("object:")
GLib.timeout_add(3000, Atspi.event_quit)
Atspi.event_main()
everything.deregister("object:")
check(len(heard) <= 3, "%d events in 3 s while the light plays (at most 1 a second): %s"
      % (len(heard), sorted(set(heard))))

children = [window.get_child_at_index(i) for i in range(window.get_child_count())]
names = [c.get_name() for c in children]
by_name = {c.get_name(): c for c in children}
# A reader is told when a bit's state changes, not only when it asks.
told = []
listener = Atspi.EventListener.new(lambda event: told.append(event.source.get_name()))
listener.register("object:state-changed:checked")
for n in (0, 2):
    check(press(by_name["Bit %d" % n]), "Bit %d cannot be pressed" % n)
GLib.timeout_add(1000, Atspi.event_quit)
Atspi.event_main()
# Once each: the window shows one look of a bit and hides the other, and a reader that heard
# each change twice would fall behind as a value changes many bits.
check(sorted(t for t in told if t.startswith("Bit ")) == ["Bit 0", "Bit 2"],
      "the state changes told for bits 0 and 2 are not one each: %s" % told)
expected = 5
a_decimal = by_name.get("A decimal")
check(a_decimal is not None and a_decimal.get_text(0, -1) == "5",
      "A does not read 5 after pressing bits 0 and 2")

bits = [c for c in children if c.get_name().startswith("Bit ")]
check([b.get_name() for b in bits] == ["Bit %d" % n for n in range(63, -1, -1)],
      "the bits are not one object each from bit 63 to bit 0: %s" % [b.get_name() for b in bits])
for b in bits:
    n = int(b.get_name()[4:])
    check(b.get_role() == Atspi.Role.CHECK_BOX, "%s is a %s" % (b.get_name(), b.get_role_name()))
    check(checked(b) == bool(expected >> n & 1), "%s is not %d" % (b.get_name(), expected >> n & 1))

operations = [c for c in children if c.get_name() in ("AND", "OR", "XOR", "NOP")]
check(sorted(o.get_name() for o in operations) == ["AND", "NOP", "OR", "XOR"],
      "the operations are not one object each: %s" % [o.get_name() for o in operations])
for o in operations:
    check(o.get_role() == Atspi.Role.RADIO_BUTTON, "%s is a %s" % (o.get_name(), o.get_role_name()))
    check(checked(o) == (o.get_name() == "NOP"), "%s is wrongly checked or not" % o.get_name())
    check(o.get_description() != "", "%s has no description" % o.get_name())

tips = [c for c in children if c.get_name() == "Tooltips"]
check(len(tips) == 1 and tips[0].get_role() == Atspi.Role.CHECK_BOX and checked(tips[0]),
      "the tooltip switch is not one checked check box: %s" %
      [(t.get_role_name(), checked(t)) for t in tips])
check(not any("chosen" in n or n.startswith("LED") for n in names), "words in place of states")

# Every kind of control reaches the reader with a role it knows, as the reader receives it.
roles = {
    "A decimal": Atspi.Role.TEXT, "A hexadecimal": Atspi.Role.TEXT, "B binary": Atspi.Role.TEXT,
    "Result decimal": Atspi.Role.TEXT, "Shift value": Atspi.Role.TEXT,
    "NOT A": Atspi.Role.PUSH_BUTTON, "Shift B left": Atspi.Role.PUSH_BUTTON,
    "Info": Atspi.Role.PUSH_BUTTON, "Bit 0": Atspi.Role.CHECK_BOX, "AND": Atspi.Role.RADIO_BUTTON,
    "Tooltips": Atspi.Role.CHECK_BOX, "Row A": Atspi.Role.RADIO_BUTTON,
    "Row B": Atspi.Role.RADIO_BUTTON, "Row C": Atspi.Role.RADIO_BUTTON,
}
for name, role in roles.items():
    obj = by_name.get(name)
    check(obj is not None, "no object named %s" % name)
    if obj is not None:
        check(obj.get_role() == role, "%s is a %s, not a %s" % (name, obj.get_role_name(), role))
check([n for n in names if by_name[n].get_role() == Atspi.Role.UNKNOWN] == [],
      "objects of an unknown role: %s" % [n for n in names if by_name[n].get_role() == Atspi.Role.UNKNOWN])
# Pressing bits made A the active row.
check([r for r in ("Row A", "Row B", "Row C") if r in by_name and checked(by_name[r])] == ["Row A"],
      "the active row is not told as Row A alone")

# The nibble cells are labels heard with their digit of the register on the LED row ("Nibble 0,
# 5"), from cell 15 on the left to cell 0, and a reader is told of each digit that changes.
cells = [c for c in children if c.get_name().startswith("Nibble ")]
check([c.get_name().split(",")[0] for c in cells] == ["Nibble %d" % k for k in range(15, -1, -1)]
      and all(c.get_role() == Atspi.Role.LABEL for c in cells),
      "the nibble cells are not labels from Nibble 15 to Nibble 0: %s"
      % [(c.get_name(), c.get_role_name()) for c in cells])


def digits():
    # What a reader hears of the cells now, as it keeps their names from what it was told.
    return "".join(c.get_name().split(", ")[-1] if ", " in c.get_name() else "?" for c in cells)


def listen(seconds):
    GLib.timeout_add(int(seconds * 1000), Atspi.event_quit)
    Atspi.event_main()


check(digits() == "0000000000000005", "the cells read %s after pressing bits 0 and 2" % digits())
renamed_cells = []
on_cell_name = Atspi.EventListener.new(
    lambda event: renamed_cells.append((event.source.get_name(), event.any_data)))
on_cell_name.register("object:property-change:accessible-name")
b_hex = by_name.get("B hexadecimal")
check(b_hex is not None and b_hex.grab_focus(), "B hexadecimal takes no focus")
listen(0.5)
# After B's 0, or in its place: B is 0x0123456789ABCDEF either way.
Atspi.generate_keyboard_event(0, "123456789abcdef", Atspi.KeySynthType.STRING)
listen(1.5)
check(digits() == "0123456789ABCDEF",
      "the cells read %s after typing 123456789abcdef into B" % digits())
told_last = {}
for name, data in renamed_cells:
    told_last[name.split(",")[0]] = data if isinstance(data, str) else name
check(all(told_last.get("Nibble %d" % k) == "Nibble %d, %s" % (k, "FEDCBA9876543210"[k])
          for k in range(15)),
      "the cells' new digits were not told as they changed: %s" % sorted(told_last.items()))
a_dec = by_name.get("A decimal")
check(a_dec is not None and a_dec.grab_focus(), "A decimal takes no focus")
listen(1)
check(digits() == "0000000000000005", "the cells read %s back on row A" % digits())
on_cell_name.deregister("object:property-change:accessible-name")

# The Inspector, opened with Ctrl+I from the calculator, which holds the keyboard focus: its
# readings and recent values are lists of lines, each named by its label and value, under
# headings a reader meets as labels. Xvfb's keyboard has Control_L at key code 37.
CONTROL_L = 37
Atspi.generate_keyboard_event(CONTROL_L, None, Atspi.KeySynthType.PRESS)
Atspi.generate_keyboard_event(ord("i"), None, Atspi.KeySynthType.SYM)
Atspi.generate_keyboard_event(CONTROL_L, None, Atspi.KeySynthType.RELEASE)
inspector = find_window("Inspector")
# The focus is on "Show": each new choice made with the arrow keys is told as the reader's focus
# on it; a key that changes nothing tells nothing.
UP, DOWN = 0xFF52, 0xFF54
chosen = []
on_choice = Atspi.EventListener.new(
    lambda event: chosen.append((event.source.get_name(), event.source.get_role()))
    if event.detail1 else None)
on_choice.register("object:state-changed:focused")
listen(0.5)
for symbol, expected in ((DOWN, "A"), (DOWN, "B"), (DOWN, "C"), (DOWN, None), (UP, "B"),
                         (UP, "A"), (UP, "Follow the active row"), (UP, None)):
    del chosen[:]
    Atspi.generate_keyboard_event(symbol, None, Atspi.KeySynthType.SYM)
    listen(0.7)
    told = [(name, role) for name, role in chosen]
    check(told == ([(expected, Atspi.Role.LIST_ITEM)] if expected else []),
          "a key on Show told %s, not the choice %r" % (told, expected))
on_choice.deregister("object:state-changed:focused")
lists = {}
if inspector is None:
    check(False, "Ctrl+I opened no Inspector")
else:
    for i in range(inspector.get_child_count()):
        c = inspector.get_child_at_index(i)
        if c is not None and c.get_name() in ("Readings", "Recent values"):
            lists[c.get_name()] = c
    check(sorted(lists) == ["Readings", "Recent values"],
          "the Inspector's lists are not there by name: %s" % sorted(lists))
    for name, lines in lists.items():
        check(lines.get_role() == Atspi.Role.LIST, "%s is a %s" % (name, lines.get_role_name()))


def lines_of(name):
    lines = lists.get(name)
    count = 0 if lines is None else lines.get_child_count()
    return [lines.get_child_at_index(i) for i in range(count)]


def role_of(lines, name):
    found = [line.get_role() for line in lines if line.get_name() == name]
    return found[0] if found else None


readings = lines_of("Readings")
for name, role in (("Unsigned", Atspi.Role.LABEL), ("Unsigned decimal: 5", Atspi.Role.LIST_ITEM),
                   ("Unsigned hexadecimal: 0x0000_0000_0000_0005", Atspi.Role.LIST_ITEM),
                   ("Signed", Atspi.Role.LABEL), ("Signed 8-bit: 5", Atspi.Role.LIST_ITEM),
                   ("Set bits at: 2, 0", Atspi.Role.LIST_ITEM),
                   ("Bit field 31:0", Atspi.Role.LABEL)):
    check(role_of(readings, name) == role, "the reading %r is a %s, not a %s"
          % (name, role_of(readings, name), role))
recent = [line.get_name() for line in lines_of("Recent values")]
check(recent[:1] == ["0x5, LED 2"] and all(line.get_role() == Atspi.Role.LIST_ITEM
                                            for line in lines_of("Recent values")),
      "the recent values are not items, the newest first: %s" % recent)

# The keys move over the lines, and the reader is told of the focus on each line it comes to,
# from the moment Tab brings the focus into the readings; the line left is told as no longer
# selected.
focus = []
selected = []
on_focus = Atspi.EventListener.new(lambda event: focus.append(event.source))
on_focus.register("object:state-changed:focused")
on_selected = Atspi.EventListener.new(
    lambda event: selected.append((event.source.get_name(), event.detail1)))
on_selected.register("object:state-changed:selected")


def focused_last():
    # The last object to have been told as focused, of those still focused.
    held = [o for o in focus if o.get_state_set().contains(Atspi.StateType.FOCUSED)]
    return held[-1].get_name() if held else None


def key(symbol, expected):
    # Presses the key, and listens until the focus is told on the line expected, for at most
    # three seconds, and then half a second more for anything told after it.
    Atspi.generate_keyboard_event(symbol, None, Atspi.KeySynthType.SYM)
    for _ in range(30):
        GLib.timeout_add(100, Atspi.event_quit)
        Atspi.event_main()
        if focused_last() == expected:
            break
    GLib.timeout_add(500, Atspi.event_quit)
    Atspi.event_main()


TAB = 0xFF09
key(TAB, "Unsigned decimal: 5")
check(focused_last() == "Unsigned decimal: 5",
      "Tab into the readings left the reader's focus on %r, not on the line" % focused_last())
for expected in ("Unsigned hexadecimal: 0x0000_0000_0000_0005", "Unsigned octal: 0o5",
                 "Signed 8-bit: 5"):
    left = focused_last()
    del focus[:], selected[:]
    key(DOWN, expected)
    check(focused_last() == expected,
          "Down moved the reader's focus to %r, not to %r" % (focused_last(), expected))
    check((expected, 1) in selected and (left, 0) in selected,
          "Down from %r told these selections: %s" % (left, selected))
now = [line for line in lines_of("Readings") if line.get_name() == "Signed 8-bit: 5"]
check(len(now) == 1 and all(now[0].get_state_set().contains(s)
                            for s in (Atspi.StateType.FOCUSED, Atspi.StateType.SELECTED)),
      "the line moved to is not focused and selected")
# End goes to the last line, out of view until then; its name, told with the focus, is not told
# again as a change when the line comes into view.
renamed = []
on_name = Atspi.EventListener.new(lambda event: renamed.append(event.source.get_name()))
on_name.register("object:property-change:accessible-name")
END = 0xFF57
key(END, "Bit field 31:0 signed: 5")
check(focused_last() == "Bit field 31:0 signed: 5",
      "End moved the reader's focus to %r" % focused_last())
check(renamed == [], "the line End moved to was told as renamed: %s" % renamed)
# A change of the register is told on the line the reader stands on, once, and on no other line.
del renamed[:]
check(press(by_name["Bit 1"]), "Bit 1 cannot be pressed")
GLib.timeout_add(1000, Atspi.event_quit)
Atspi.event_main()
check([r for r in renamed if not r.startswith("Nibble ")] == ["Bit field 31:0 signed: 7"],
      "A's change to 7 was told on these lines: %s" % renamed)
check("Nibble 0, 7" in renamed, "A's change to 7 was not told on nibble 0: %s" % renamed)
on_name.deregister("object:property-change:accessible-name")

# A layout chosen with the keys (Alt+L, then Down) names the register's fields: the choice is
# told, the diagram is there by name, and each field is a row of the field list, its first cell
# read with its value and with what the field is for as its description. Xvfb's keyboard has Alt_L at 64.
ALT_L = 64
Atspi.generate_keyboard_event(ALT_L, None, Atspi.KeySynthType.PRESS)
Atspi.generate_keyboard_event(ord("l"), None, Atspi.KeySynthType.SYM)
Atspi.generate_keyboard_event(ALT_L, None, Atspi.KeySynthType.RELEASE)
listen(0.5)
del focus[:]
key(DOWN, "x86 RFLAGS")
check(focused_last() == "x86 RFLAGS", "Down on Layout told %r, not the layout" % focused_last())
listen(0.5)


def descendants(obj, depth=0):
    found = []
    for i in range(obj.get_child_count() if obj is not None else 0):
        child = obj.get_child_at_index(i)
        if child is not None:
            found.append(child)
            if depth < 5:
                found += descendants(child, depth + 1)
    return found


every = descendants(inspector)
names = {o.get_name(): o for o in every}
check("Register diagram" in names, "no register diagram among %s" % sorted(names)[:20])
# Its bits are check boxes, named by their number and field, checked where set (A is 7).
bits = {o.get_name(): o for o in descendants(names.get("Register diagram"))}
check(bits.get("Bit 0, CF") is not None and bits["Bit 0, CF"].get_role() == Atspi.Role.CHECK_BOX
      and checked(bits["Bit 0, CF"]) and not checked(bits.get("Bit 4, AF", bits["Bit 0, CF"])),
      "the diagram's bits are not check boxes by name and state: %s" % sorted(bits)[:8])
# Qt names a combo box by its choice on this desktop; its label is told through the relation.
check(any(o.get_name() == "x86 RFLAGS" and o.get_role() == Atspi.Role.COMBO_BOX for o in every),
      "the layout choice is not a combo box showing x86 RFLAGS")
# A is 7: the carry flag is set.
cf = [o for o in every if o.get_name() == "CF: 1"]
check(len(cf) == 1, "the field list has no line 'CF: 1': %s"
      % [(o.get_name(), o.get_role_name()) for o in every][-40:])
if cf:
    check(cf[0].get_description() == "Carry",
          "CF's line is described as %r" % cf[0].get_description())
on_focus.deregister("object:state-changed:focused")
on_selected.deregister("object:state-changed:selected")

if failures:
    print("read_tree: " + "\nread_tree: ".join(failures))
    sys.exit(1)
print("read_tree: %d objects; 64 bits, 4 operations and the tooltip switch as a reader meets them;"
      " told of %d state changes; %d events in the first 3 s of the running light"
      % (len(children), len(told), len(heard)))
