// The bridge between the controls and the desktop's accessibility bus:
// ATK's toolkit hooks (the root object, the toolkit's name), atk-bridge's
// start, the map from controls to their ATK objects, and the controls'
// reports turned into ATK signals, which atk-bridge sends on as AT-SPI events.
//
// Reports about a control no client has asked for yet are dropped: no client
// can be waiting for them, and so a program whose windows nobody reads pays
// one map look-up per report.
#include <atk-bridge.h>
#include <atk/atk.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <unordered_map>

#include "platform/base/Version.h"
#include "platform/ui/Application.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/MenuLoop.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WinControl.h"
#include "platform/ui/Window.h"
#include "platform/ui/accessibility/AccessibleBridge.h"
#include "platform/ui/accessibility/AtkObjects.h"
#include "platform/ui/accessibility/GLibPump.h"

namespace lumora {

// Presents the program's controls to ATK clients and reports their changes. The root object lists
// the shown windows as its children, forms first in Screen order and then the open menu levels,
// and that order gives each child its index. TAtkBridge maps a control to one ATK object, made on
// first request; a report looks the object up, compares the control with the values last sent
// where the object stores them, and emits signals. Actions go the other way, through a queue run
// from the message loop. StartAccessibility sets this up, and until then AccessibleFor returns
// null.
std::vector<TControl*> ShownWindows() {
  std::vector<TControl*> windows;
  for (int i = 0; i < Screen()->FormCount(); ++i)
    if (Screen()->Forms(i)->Showing()) windows.push_back(Screen()->Forms(i));
  for (int level = 0; level < MenuLevelCount(); ++level)
    windows.push_back(MenuLevel(level));
  return windows;
}

namespace {

// Valid for the objects made for controls, whose memory is a TLumoraAccessible; the root is
// registered with the plain AtkObject size and must not be passed here.
TLumoraAccessible* Self(AtkObject* o) {
  return reinterpret_cast<TLumoraAccessible*>(o);
}

// ---- The application's object: the shown windows are its children ----

const gchar* RootName(AtkObject*) {
  return Application()->Title().c_str();
}

AtkRole RootRole(AtkObject*) {
  return ATK_ROLE_APPLICATION;
}

gint RootChildCount(AtkObject*) {
  return gint(ShownWindows().size());
}

AtkObject* RootChild(AtkObject*, gint i) {
  std::vector<TControl*> windows = ShownWindows();
  if (i < 0 || i >= gint(windows.size())) return nullptr;
  // ATK's ref_child gives the caller a reference of its own, so one is added to the reference the
  // bridge's map holds.
  return ATK_OBJECT(g_object_ref(AccessibleFor(windows[size_t(i)])));
}

AtkObject* RootParent(AtkObject*) {
  return nullptr;
}

GType RootType() {
  static GType type = 0;
  if (type) return type;
  auto init = [](gpointer klass, gpointer) {
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = Guarded<RootName>;
    atk->get_role = Guarded<RootRole>;
    atk->get_n_children = Guarded<RootChildCount>;
    atk->ref_child = Guarded<RootChild>;
    atk->get_parent = Guarded<RootParent>;
  };
  type = g_type_register_static_simple(ATK_TYPE_OBJECT, "LumoraApplication", sizeof(AtkObjectClass),
                                       init, sizeof(AtkObject), nullptr, GTypeFlags(0));
  return type;
}

AtkObject* GRoot = nullptr;

// ---- ATK's toolkit hooks ----

AtkObject* UtilRoot() {
  return AccessibleRoot();
}

const gchar* UtilToolkitName() {
  return "Lumora";
}

const gchar* UtilToolkitVersion() {
  return LUMORA_VERSION;
}

void InstallToolkitHooks() {
  auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
  util->get_root = Guarded<UtilRoot>;
  util->get_toolkit_name = Guarded<UtilToolkitName>;
  util->get_toolkit_version = Guarded<UtilToolkitVersion>;
}

// ---- The reports ----

// How one edit changed a text: Removed characters at Offset gave way to Inserted.
struct TTextEdit {
  int Offset = 0;
  std::string Removed, Inserted;
};

// Strips the common start and the common end; what lies between is the edit. Going from "aa" to
// "aaa", head is 2 and tail 0, so "a" is inserted at offset 2. Equal texts give two empty strings.
TTextEdit DiffTexts(const std::string& before, const std::string& after) {
  size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head])
    ++head;
  // Two characters can share a lead byte: é (C3 A9) and è (C3 A8) match for one byte, and stepping
  // back to 0 keeps é whole in Removed.
  while (head > 0 && (static_cast<unsigned char>(before[head]) & 0xC0) == 0x80)
    --head; // not inside a character
  size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  // Different characters can also share their last byte; dropping continuation bytes from the tail
  // makes it start on a whole character.
  while (tail > 0 && (static_cast<unsigned char>(after[after.size() - tail]) & 0xC0) == 0x80)
    --tail;
  TTextEdit edit;
  // ATK counts offsets in characters, while head counts bytes: after a common "é" head is 2 and
  // the offset 1.
  edit.Offset = int(g_utf8_strlen(before.c_str(), gssize(head)));
  edit.Removed = before.substr(head, before.size() - head - tail);
  edit.Inserted = after.substr(head, after.size() - head - tail);
  return edit;
}

int CharCount(const std::string& s) {
  return int(g_utf8_strlen(s.c_str(), gssize(s.size())));
}

class TAtkBridge : public TAccessibleBridge {
public:
  // Makes the object on first request and keeps the reference until ControlGone, so a control has
  // the same object for its whole life.
  AtkObject* ObjectOf(TControl* control) {
    auto it = FObjects.find(control);
    if (it != FObjects.end()) return it->second;
    AtkObject* o = MakeControlAccessible(control);
    FObjects[control] = o;
    return o;
  }

  AtkObject* Existing(TControl* control) const {
    auto it = FObjects.find(control);
    return it == FObjects.end() ? nullptr : it->second;
  }

  void Notify(TControl& Control, TAccessibleEvent Event) override {
    // Handled before the look-up because FocusMoved makes the object if there is none, instead of
    // dropping the report.
    if (Event == TAccessibleEvent::FocusChanged) return FocusMoved(Control);
    // Must come before the look-up: a window shown for the first time gets its object here, and
    // its states are then reported below.
    if (!Control.Parent() && Event == TAccessibleEvent::StateChanged) ReportShownWindows();
    AtkObject* o = Existing(&Control);
    if (!o) return;
    switch (Event) {
    case TAccessibleEvent::StateChanged:
      return ReportStates(o);
    case TAccessibleEvent::NameChanged:
      return ReportName(o);
    case TAccessibleEvent::TextChanged:
      ReportName(o);
      ReportText(o);
      if (Control.AccessibleValue()) g_object_notify(G_OBJECT(o), "accessible-value");
      return;
    case TAccessibleEvent::CaretMoved:
      return ReportCaret(o);
    case TAccessibleEvent::SelectionChanged:
      return ReportSelection(o);
    case TAccessibleEvent::ValueChanged:
      g_object_notify(G_OBJECT(o), "accessible-value");
      return;
    case TAccessibleEvent::ChildrenChanged:
      DropParts(o);
      g_signal_emit_by_name(o, "visible-data-changed");
      return;
    case TAccessibleEvent::BoundsChanged:
      return ReportBounds(o);
    case TAccessibleEvent::FocusChanged:
      return;
    }
  }

  void TableNotify(TControl& Control, TAccessibleTableEvent Event, int Row, int Column) override {
    AtkObject* o = Existing(&Control);
    if (!o || !Control.AccessibleTable()) return;
    switch (Event) {
    case TAccessibleTableEvent::CurrentCellChanged:
      return CurrentCellMoved(o, Row, Column);
    case TAccessibleTableEvent::CellChanged:
      return CellChanged(o, Row, Column);
    case TAccessibleTableEvent::RowsChanged:
    case TAccessibleTableEvent::ColumnsChanged:
      // Remembered cell texts belong to the old rows and columns, so they go before clients are
      // told to read again.
      ForgetCellTexts(o);
      g_signal_emit_by_name(o, "model-changed");
      return;
    case TAccessibleTableEvent::Scrolled:
      g_signal_emit_by_name(o, "visible-data-changed");
      return;
    }
  }

  void ControlGone(TControl& Control) override {
    // A queued action would otherwise reach a destroyed control in RunActions.
    for (auto it = FActions.begin(); it != FActions.end();)
      it = it->first == &Control ? FActions.erase(it) : it + 1;
    if (FFocused == &Control) FFocused = nullptr;
    AtkObject* o = Existing(&Control);
    auto shown = std::find(FShown.begin(), FShown.end(), &Control);
    if (shown != FShown.end()) {
      // Sent before the erase, while the window's place in FShown can still be taken as its index.
      if (o)
        g_signal_emit_by_name(AccessibleRoot(), "children-changed::remove",
                              guint(shown - FShown.begin()), o);
      FShown.erase(shown);
    }
    if (!o) return;
    FObjects.erase(&Control);
    // Clients may still hold references, so the object can outlive the control; the pointer is
    // cleared before the defunct signal gives them a reason to look.
    Self(o)->Control = nullptr;
    atk_object_notify_state_change(o, ATK_STATE_DEFUNCT, true);
    DropParts(o);
    g_object_unref(o);
  }

  // Only queues, so the client's request returns before the control acts; the posted message makes
  // the form run the queue later. One run empties the whole queue, so further messages may find
  // nothing left.
  void QueueAction(TControl* control, int index) {
    FActions.emplace_back(control, index);
    TForm* form = GetParentForm(control);
    if (form && form->HandleAllocated()) PostMessage(form->Handle(), CM_ACCESSIBLEACTION, 0, 0);
  }

  void RunActions() {
    while (!FActions.empty()) {
      auto [control, index] = FActions.front();
      // Removed before it runs: the action may enter a nested message loop that runs the queue
      // again, or destroy controls, whose entries ControlGone erases.
      FActions.pop_front();
      if (TAccessibleAction* a = control->AccessibleAction()) a->DoAction(index);
    }
  }

private:
  void FocusMoved(TControl& control) {
    TControl* before = FFocused;
    FFocused = &control;
    if (before && before != &control)
      if (AtkObject* old = Existing(before)) ReportStates(old);
    ReportStates(ObjectOf(&control)); // "focused" set: what screen readers follow
  }

  void ReportStates(AtkObject* o) {
    TControl* c = Self(o)->Control;
    TAccessibleStates now = c->AccessibleStates();
    TAccessibleStates before = Self(o)->Sent;
    // Stored before the signals go out, so a report made during them is compared with the new
    // states.
    Self(o)->Sent = now;
    ReportStateChanges(o, before, now);
    if (!dynamic_cast<TForm*>(c) ||
        before.Contains(TAccessibleState::Active) == now.Contains(TAccessibleState::Active))
      return;
    g_signal_emit_by_name(o, now.Contains(TAccessibleState::Active) ? "activate" : "deactivate");
  }

  void ReportName(AtkObject* o) {
    std::string name = Self(o)->Control->AccessibleName();
    if (name == Self(o)->SentName) return;
    Self(o)->SentName = name;
    g_object_notify(G_OBJECT(o), "accessible-name");
  }

  void ReportText(AtkObject* o) {
    TAccessibleText* t = Self(o)->Control->AccessibleText();
    if (!t) return;
    std::string text = t->TextContents();
    if (text == Self(o)->SentText) return;
    TTextEdit edit = DiffTexts(Self(o)->SentText, text);
    Self(o)->SentText = text;
    // The removal goes first, so the insertion offset applies to the text without the old part:
    // changing "cat" to "cut" removes "a" at 1, then inserts "u" at 1.
    if (!edit.Removed.empty())
      g_signal_emit_by_name(o, "text-remove", edit.Offset, CharCount(edit.Removed),
                            edit.Removed.c_str());
    if (!edit.Inserted.empty())
      g_signal_emit_by_name(o, "text-insert", edit.Offset, CharCount(edit.Inserted),
                            edit.Inserted.c_str());
    ReportCaret(o);
  }

  // The caret and the text's selection, each reported when it changed.
  void ReportCaret(AtkObject* o) {
    TAccessibleText* t = Self(o)->Control->AccessibleText();
    if (!t) return;
    int caret = t->CaretOffset();
    std::pair<int, int> selection{0, 0};
    // No selection counts as (0, 0), so clearing one is reported, but moving a bare caret sends no
    // selection signal.
    if (!t->Selection(selection.first, selection.second)) selection = {0, 0};
    if (caret != Self(o)->SentCaret) {
      Self(o)->SentCaret = caret;
      g_signal_emit_by_name(o, "text-caret-moved", caret);
    }
    if (selection == Self(o)->SentSelection) return;
    Self(o)->SentSelection = selection;
    g_signal_emit_by_name(o, "text-selection-changed");
  }

  void ReportSelection(AtkObject* o) {
    TControl* c = Self(o)->Control;
    if (c->AccessibleText()) return ReportCaret(o);
    TAccessibleList* list = c->AccessibleList();
    if (!list) return;
    g_signal_emit_by_name(o, "selection-changed");
    if (c->AccessibleRole() != TAccessibleRole::PopupMenu) return;
    // A menu never takes the focus: its highlight is where a reader is, so
    // the item it moved to says so, and the one it left.
    for (int i = 0; i < list->ItemCount(); ++i)
      if (list->ItemSelected(i))
        g_signal_emit_by_name(o, "active-descendant-changed", ListItem(o, i));
    // Goes over the items in the map, so the one the highlight left is told that it is no longer
    // selected.
    if (Self(o)->Items)
      for (auto [index, item] : *Self(o)->Items)
        atk_object_notify_state_change(item, ATK_STATE_SELECTED, list->ItemSelected(index));
  }

  void ReportBounds(AtkObject* o) {
    TRect r = ScreenBounds(*Self(o)->Control);
    AtkRectangle rect{r.Left, r.Top, r.Width(), r.Height()};
    g_signal_emit_by_name(o, "bounds-changed", &rect);
  }

  // The root's children are the shown windows: report the ones that came and went.
  void ReportShownWindows() {
    std::vector<TControl*> now = ShownWindows();
    for (size_t i = 0; i < now.size(); ++i) {
      if (std::find(FShown.begin(), FShown.end(), now[i]) != FShown.end()) continue;
      g_signal_emit_by_name(AccessibleRoot(), "children-changed::add", guint(i), ObjectOf(now[i]));
    }
    for (TControl* f : FShown) {
      if (std::find(now.begin(), now.end(), f) != now.end()) continue;
      // The window has no place in the new list, so the index is -1 and the object itself
      // identifies it.
      if (AtkObject* o = Existing(f))
        g_signal_emit_by_name(AccessibleRoot(), "children-changed::remove", guint(-1), o);
    }
    FShown = now;
  }

  void CurrentCellMoved(AtkObject* table, int row, int column) {
    TLumoraAccessible* self = Self(table);
    AtkObject* cell = TableCell(table, row, column);
    // FCurrentCell is the cell being left only when the report is about the same table, and a
    // repeated report of one cell must not deselect it. The old cell is looked up, not made, since
    // a cell without an object has nobody to tell.
    if (FCurrentTable == table && FCurrentCell != std::pair{row, column}) {
      auto it = self->Cells->find(FCurrentCell);
      if (it != self->Cells->end()) {
        atk_object_notify_state_change(it->second, ATK_STATE_SELECTED, false);
        atk_object_notify_state_change(it->second, ATK_STATE_FOCUSED, false);
      }
    }
    FCurrentTable = table;
    FCurrentCell = {row, column};
    g_signal_emit_by_name(table, "active-descendant-changed", cell);
    atk_object_notify_state_change(cell, ATK_STATE_SELECTED, true);
    auto* win = dynamic_cast<TWinControl*>(self->Control);
    if (win && win->Focused()) atk_object_notify_state_change(cell, ATK_STATE_FOCUSED, true);
  }

  void CellChanged(AtkObject* table, int row, int column) {
    // Done before the notification, so a client that reads the name in answer gets the new text.
    ForgetCellTexts(table, row, column);
    TLumoraAccessible* self = Self(table);
    if (!self->Cells) return;
    auto it = self->Cells->find({row, column});
    if (it != self->Cells->end()) g_object_notify(G_OBJECT(it->second), "accessible-name");
  }

  std::unordered_map<TControl*, AtkObject*> FObjects; ///< owned references
  std::deque<std::pair<TControl*, int>> FActions;     ///< actions clients asked for
  TControl* FFocused = nullptr;                       ///< the control last reported focused
  std::vector<TControl*> FShown;                      ///< the windows last reported shown
  AtkObject* FCurrentTable = nullptr;                 ///< where the current cell was last reported
  std::pair<int, int> FCurrentCell{-1, -1};
};

// Set by StartAccessibility, which gives the same object to SetAccessibleBridge: requests from ATK
// come in through this pointer, the controls' reports through the other.
TAtkBridge* GBridge = nullptr;

// Tests that a variable is set, not that a bus answers; a failed connection shows up in
// atk_bridge_adaptor_init.
bool BusNamed() {
  return std::getenv("DBUS_SESSION_BUS_ADDRESS") || std::getenv("AT_SPI_BUS_ADDRESS");
}

} // namespace

AtkObject* AccessibleFor(TControl* Control) {
  return GBridge ? GBridge->ObjectOf(Control) : nullptr;
}

AtkObject* AccessibleRoot() {
  if (!GRoot) {
    GRoot = ATK_OBJECT(g_object_new(RootType(), nullptr));
    atk_object_initialize(GRoot, nullptr);
  }
  return GRoot;
}

void QueueAction(TControl* Control, int Index) {
  if (GBridge && Control) GBridge->QueueAction(Control, Index);
}

void RunQueuedAccessibleActions() {
  if (GBridge) GBridge->RunActions();
}

bool StartAccessibility() {
  if (GBridge) return true;
  TBackend* backend = CurrentBackend();
  if (backend->IsHeadless() || std::strcmp(backend->Name(), "sdl2") != 0) return false;
  const char* off = std::getenv("NO_AT_BRIDGE");
  if (off && std::strcmp(off, "1") == 0) return false;
  if (!BusNamed()) return false; // without a session bus there is nobody to tell
  // The hooks and the bridge must be in place before atk_bridge_adaptor_init, which asks for the
  // root object; AccessibleFor needs GBridge to answer for the root's children.
  InstallToolkitHooks();
  GBridge = new TAtkBridge(); // lives as long as the program: ATK keeps pointers into it
  SetAccessibleBridge(GBridge);
  if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) {
    // Uninstalled before the delete, so no report reaches a freed object; with GBridge null again,
    // a later call can try once more.
    SetAccessibleBridge(nullptr);
    delete GBridge;
    GBridge = nullptr;
    return false;
  }
  SetGLibPumpActive(true);
  return true;
}

} // namespace lumora
