// Small component classes the streaming tests write and read: a form with
// published handler methods and fields, a control base with a parent link,
// a widget with one property of every kind, a panel that nests controls, a
// data source to refer to, and two sub-objects (a header holding a font).
// Every instance counts itself in TLive::Count so that tests can see that a
// failed read leaves nothing behind.
#pragma once

#include "platform/base/Component.h"
#include "platform/base/Exception.h"
#include "platform/base/Strings.h"
#include "platform/streaming/Registration.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace lumora::test {

// Supplies component classes together with the registration that maps their members to property,
// event, method and field names. RegisterTestClasses must run before any of them is streamed; the
// order of its calls is the order in which properties appear in the text. Two static records are
// shared by all instances: a count of live objects, kept by a TLive member in the classes that
// take part, and a log that setters and Loaded overrides append to.
struct TLive {
  static inline int Count = 0;
  TLive() { ++Count; }
  // A default copy would skip the increment but still run the decrement, leaving the count too
  // low. Classes holding a TLive cannot be copied either.
  TLive(const TLive&) = delete;
  ~TLive() { --Count; }
};

// What happened while a form was read, in order.
struct TStreamLog {
  static inline std::vector<std::string> Events;
};

enum TTestAlign { taNone, taTop, taBottom, taClient };
// The values serve as bit positions in the set's uint8_t, which leaves room for eight elements.
// Bit 7, for example, is a valid position without a name.
enum TTestFlag { tfBold, tfItalic, tfUnderline, tfStrikeOut };
using TTestFlags = TSet<TTestFlag, uint8_t>;

// The top bit is set, so the value does not fit a signed 32-bit integer; colors are therefore
// uint32_t throughout.
constexpr uint32_t clTestBtnFace = 0x8000000F;
constexpr uint32_t clTestWindowText = 0x80000008;
constexpr uint32_t clTestRed = 0x0000FF;

inline const TIdentMap& TestColorIdents() {
  static const TIdentMap map{
      {{"clBtnFace", clTestBtnFace}, {"clWindowText", clTestWindowText}, {"clRed", clTestRed}},
      true};
  return map;
}

// These initial values are not registered as defaults, so a font is written in full even when
// nothing was changed.
class TTestFont : public TPersistent {
public:
  std::string Name = "MS Sans Serif";
  int32_t Height = -11;
  TTestFlags Style;
  uint32_t Color = clTestWindowText;
  TLive Live;
};

class TTestHeader : public TPersistent {
public:
  // The header keeps ownership; callers get a pointer that is valid as long as the header lives.
  TTestFont* Font() const { return FFont.get(); }
  uint16_t Height() const { return FHeight; }
  void SetHeight(uint16_t Value) { FHeight = Value; }

private:
  std::unique_ptr<TTestFont> FFont = std::make_unique<TTestFont>();
  uint16_t FHeight = 23;
  TLive Live;
};

class TTestSource : public TComponent {
public:
  using TComponent::TComponent;
  std::string Text;
  TLive Live;
};

// A control: lives in a parent component, which the form file shows by nesting.
class TTestControl : public TComponent {
public:
  using TComponent::TComponent;
  // Does not own and is not owned through this link; the lifetime of a control follows its Owner.
  TComponent* Parent = nullptr;
  TLive Live;

  void Loaded() override {
    TComponent::Loaded();
    TStreamLog::Events.push_back("Loaded " + Name());
  }
};

class TTestPanel : public TTestControl {
public:
  using TTestControl::TTestControl;
  std::string Caption;

  // A panel captioned so stands for a component whose completion fails.
  void Loaded() override {
    // Runs first, so the log holds the panel's Loaded entry even when the next line throws.
    TTestControl::Loaded();
    if (Caption == "fail on load") throw EInvalidOperation("cannot finish " + Name());
  }
};

class TTestWidget : public TTestControl {
public:
  using TTestControl::TTestControl;

  uint16_t RowHeight() const { return FRowHeight; }
  // Refuses what no screen can show, as a validating setter of a host does.
  void SetRowHeight(uint16_t Value) {
    // Checked before anything changes: 1000 is accepted, while 1001 throws and leaves both the old
    // height and the log as they were.
    if (Value > 1000)
      throw EInvalidOperation("Row height " + std::to_string(Value) + " is too big");
    FRowHeight = Value;
    TStreamLog::Events.push_back(std::string("RowHeight set") +
                                 (ComponentState().Contains(csLoading) ? " while loading" : ""));
  }

  // Kept as a number, published as a two-decimal text.
  std::string WidthPercent() const {
    // Two decimals are all that is published: a width set as "7.5" reads back as "7.50".
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", FWidth);
    return buffer;
  }
  void SetWidthPercent(const std::string& Text) {
    double value = 0;
    // from_chars ignores the locale, so the decimal point is always a dot. The check on end
    // refuses trailing characters, as in "12x", and empty text fails through ec.
    auto [end, ec] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
    if (ec != std::errc() || end != Text.data() + Text.size())
      throw EConvertError("\"" + Text + "\" is not a valid number (like 20.25)!");
    FWidth = value;
  }
  // Compares the number and not its text, so 20.001 counts as stored although it is published as
  // "20.00".
  bool IsWidthStored() const { return FWidth != 20.0; }
  bool IsColorStored() const { return !ParentColor; }

  TTestHeader* Header() const { return FHeader.get(); }
  TStrings* Lines() const { return FLines.get(); }
  TTestSource* Source() const { return FSource; }
  void SetSource(TTestSource* Value) { FSource = Value; }

  void Loaded() override {
    TTestControl::Loaded();
    // Extends the entry that the inherited Loaded has just pushed, so that call must come first
    // and must log. The source's name can only appear if references were set before Loaded.
    TStreamLog::Events.back() += Source() ? " with source " + Source()->Name() : "";
  }

  bool Framed = false;
  int64_t Big = 0;
  uint64_t Huge = 0;
  std::string Caption = "Lumora";
  std::string Hint;
  double Ratio = 0.5;
  long double Precise = 0;
  TTestAlign Align = taNone;
  TTestFlags Options{tfBold};
  uint32_t Color = clTestBtnFace;
  bool ParentColor = true;
  std::vector<uint8_t> Picture;
  std::function<void(int32_t X, int32_t Y)> OnCellClick;
  TNotifyEvent OnChange;
  TTestWidget* Buddy = nullptr;

private:
  uint16_t FRowHeight = 30;
  double FWidth = 20.0;
  // Made with the widget and registered with getters only, so reading fills these objects and does
  // not replace them.
  std::unique_ptr<TTestHeader> FHeader = std::make_unique<TTestHeader>();
  std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
  TTestSource* FSource = nullptr;
};

// A component class nobody registered.
class TTestUnlisted : public TComponent {
public:
  using TComponent::TComponent;
};

// Records an empty text as the one-character string #0 so that reading it
// back does not restore a default.
class TTestNote : public TComponent {
public:
  using TComponent::TComponent;
  std::string Text = "default note";
  TLive Live;
};

class TTestForm : public TComponent {
public:
  using TComponent::TComponent;

  void Widget1CellClick(int32_t X, int32_t Y) {
    Clicks.push_back(std::to_string(X) + "," + std::to_string(Y));
  }
  void Widget1Change(TObject* Sender) {
    Clicks.push_back(Sender ? "change" : "change without sender");
  }
  void FormCreate(TObject* Sender) {
    Clicks.push_back(Sender == this ? "create" : "create from elsewhere");
  }

  std::string Caption;
  int32_t Left = 0;
  TNotifyEvent OnCreate;
  // Filled by the reader with the component of the same name and null until then. The form owns
  // that component through its component list, not through this pointer.
  TTestWidget* Widget1 = nullptr;
  TTestSource* Source1 = nullptr;
  std::vector<std::string> Clicks;
  TLive Live;
};

// Refuses to be constructed, as a component that cannot find a resource does.
class TTestBroken : public TComponent {
public:
  // The TComponent part is complete when the body throws, so C++ runs its destructor but not that
  // of TTestBroken.
  explicit TTestBroken(TComponent* AOwner) : TComponent(AOwner) {
    throw EInvalidOperation("no resource");
  }
};

inline void RegisterTestClasses() {
  // Each test's SetUp may call this; only the first call registers anything.
  static bool done = false;
  if (done) return;
  done = true;
  // Names are matched by position, so they must keep the order of the enumerators: taClient has
  // the value 3 and is the fourth name.
  RegisterEnum<TTestAlign>({"taNone", "taTop", "taBottom", "taClient"});
  RegisterEnum<TTestFlag>({"tfBold", "tfItalic", "tfUnderline", "tfStrikeOut"});

  RegisterClass<TTestFont, TPersistent>("TTestFont")
      .Str("Name", &TTestFont::Name)
      .Int("Height", &TTestFont::Height)
      .Set("Style", &TTestFont::Style)
      .IdentInt("Color", &TTestFont::Color, TestColorIdents());
  RegisterClass<TTestHeader, TPersistent>("TTestHeader")
      .Object("Font", &TTestHeader::Font)
      .Int("Height", &TTestHeader::Height, &TTestHeader::SetHeight, Default(23));

  RegisterClass<TTestSource, TComponent>("TTestSource").Str("Text", &TTestSource::Text);
  // Converts between the pointer member and the streaming side's reference. Panels and widgets get
  // the link through this base class.
  RegisterClass<TTestControl, TComponent>("TTestControl")
      .ParentLink([](const TTestControl& c) { return c.Parent; },
                  [](TTestControl& c, TComponent& Parent) { c.Parent = &Parent; });
  RegisterClass<TTestPanel, TTestControl>("TTestPanel").Str("Caption", &TTestPanel::Caption);
  // A value given to Default must equal the member's initializer, here 30 for FRowHeight. If the
  // two drifted apart, a property at the registered default would be left out and read back as the
  // other value. Color and WidthPercent ask a Stored predicate instead.
  RegisterClass<TTestWidget, TTestControl>("TTestWidget")
      .Int("RowHeight", &TTestWidget::RowHeight, &TTestWidget::SetRowHeight, Default(30))
      .Bool("Framed", &TTestWidget::Framed, Default(false))
      .Int("Big", &TTestWidget::Big, Default(0))
      .Int("Huge", &TTestWidget::Huge, Default(0))
      .Str("Caption", &TTestWidget::Caption, Default("Lumora"))
      .Str("Hint", &TTestWidget::Hint)
      .Float("Ratio", &TTestWidget::Ratio, Default(0.5))
      .Float("Precise", &TTestWidget::Precise, Default(0.0L))
      .Enum("Align", &TTestWidget::Align, Default(taNone))
      .Set("Options", &TTestWidget::Options)
      .IdentInt("Color", &TTestWidget::Color, TestColorIdents(),
                Stored(&TTestWidget::IsColorStored))
      .Bool("ParentColor", &TTestWidget::ParentColor, Default(true))
      .Str("WidthPercent", &TTestWidget::WidthPercent, &TTestWidget::SetWidthPercent,
           Stored(&TTestWidget::IsWidthStored))
      .Object("Header", &TTestWidget::Header)
      .Strings("Lines", &TTestWidget::Lines)
      .Binary("Picture", &TTestWidget::Picture)
      .Ref("Source", &TTestWidget::Source, &TTestWidget::SetSource)
      .Ref("Buddy", &TTestWidget::Buddy)
      .Event("OnCellClick", &TTestWidget::OnCellClick)
      .Event("OnChange", &TTestWidget::OnChange);
  // Method lists the handlers an event may name in the text, and Field the pointers that are set
  // when a component of that name is read.
  RegisterClass<TTestForm, TComponent>("TTestForm")
      .Str("Caption", &TTestForm::Caption)
      .Int("Left", &TTestForm::Left, Default(0))
      .Event("OnCreate", &TTestForm::OnCreate)
      .Method("Widget1CellClick", &TTestForm::Widget1CellClick)
      .Method("Widget1Change", &TTestForm::Widget1Change)
      .Method("FormCreate", &TTestForm::FormCreate)
      .Field("Widget1", &TTestForm::Widget1)
      .Field("Source1", &TTestForm::Source1);
  RegisterClass<TTestBroken, TComponent>("TTestBroken");
  RegisterClass<TTestNote, TComponent>("TTestNote")
      .Str("Text", &TTestNote::Text, Default("default note"))
      .BeforeWrite([](TTestNote& Note) {
        // Changes the note it is handed, so Text holds one zero character after writing.
        if (Note.Text.empty()) Note.Text = std::string(1, '\0');
      });
}

} // namespace lumora::test
