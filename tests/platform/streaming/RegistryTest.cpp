// The registry on its own: inherited and re-published properties, a
// derived class changing a default, the write hook, and registration
// mistakes that must fail loudly at start-up.
#include "platform/streaming/FormFile.h"
#include "platform/streaming/Reader.h"
#include "platform/streaming/Writer.h"
#include "tests/platform/streaming/TestClasses.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace lumora::test {

namespace {

// A "custom" class keeps its properties unpublished; the public class
// publishes a chosen few.
class TTestCustomEdit : public TTestControl {
public:
  using TTestControl::TTestControl;
  std::string Text;
  int32_t MaxLength = 0;
};
// Adds nothing in C++; the difference lies in its registration, which names TTestControl as its
// base and so skips the published list of TTestCustomEdit.
class TTestEdit : public TTestCustomEdit {
public:
  using TTestCustomEdit::TTestCustomEdit;
};
// Declares RowHeight again with another default.
class TTestTallWidget : public TTestWidget {
public:
  // The height set here must equal the Default(40) given at registration. The writer leaves out a
  // value equal to the default and counts on construction to restore it.
  explicit TTestTallWidget(TComponent* AOwner) : TTestWidget(AOwner) { SetRowHeight(40); }
};
// Never passed to RegisterEnum, so a property of this type has no enumerator names to stream by.
enum TTestUnregistered { tuA, tuB };
class TTestNoEnum : public TComponent {
public:
  using TComponent::TComponent;
  TTestUnregistered Value = tuA;
};

// The registry outlives a single test and refuses a class name it already has, so the flag lets
// the work happen once per process. RegisterTestClasses runs first because the classes below name
// TTestControl and TTestWidget as bases.
void RegisterRegistryTestClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterTestClasses();
  RegisterClass<TTestCustomEdit, TTestControl>("TTestCustomEdit")
      .Str("Text", &TTestCustomEdit::Text)
      .Int("MaxLength", &TTestCustomEdit::MaxLength, Default(0));
  // Text is picked out of TTestCustomEdit's list by name; MaxLength stays unpublished although the
  // C++ member is inherited.
  RegisterClass<TTestEdit, TTestControl>("TTestEdit").Publish<TTestCustomEdit>({"Text"});
  RegisterClass<TTestTallWidget, TTestWidget>("TTestTallWidget")
      .Int("RowHeight", &TTestWidget::RowHeight, &TTestWidget::SetRowHeight, Default(40));
}

class StreamingRegistry : public ::testing::Test {
protected:
  void SetUp() override { RegisterRegistryTestClasses(); }
};

// Keeps the order of Properties(), so comparing two results checks the order as well as the names.
std::vector<std::string> PropertyNames(const TClassInfo& Class) {
  std::vector<std::string> names;
  for (const TPropInfo* p : Class.Properties())
    names.push_back(p->Name());
  return names;
}

TEST_F(StreamingRegistry, ClassesInheritAndPublishProperties) {
  // Lookup by class name ignores case, while Name() returns the spelling used at registration.
  const TClassInfo* edit = FindClass("ttestedit");
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->Name(), "TTestEdit");
  EXPECT_EQ(PropertyNames(*edit), (std::vector<std::string>{"Tag", "Text"}));
  EXPECT_EQ(edit->FindProperty("MaxLength"), nullptr);
  EXPECT_TRUE(edit->InheritsFrom(*ClassInfoOf<TTestControl>()));
  // Only TTestControl registers a parent link; the edit gets it through its registered base.
  // Without it the read below could not set Parent.
  EXPECT_NE(edit->FindParentLink(), nullptr);

  TTestForm form(nullptr);
  // Text comes before Tag here, the reverse of the published order, as reading does not depend on
  // the order of the lines.
  ReadComponent("object Form1: TTestForm\n  object Edit1: TTestEdit\n    Text = 'typed'\n    Tag = "
                "7\n  end\nend\n",
                form);
  auto* e = dynamic_cast<TTestEdit*>(form.FindComponent("Edit1"));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Text, "typed");
  EXPECT_EQ(e->Tag, 7);
  EXPECT_EQ(e->Parent, &form);
}

TEST_F(StreamingRegistry, DerivedClassChangesADefaultInItsBasesPlace) {
  const TClassInfo* tall = ClassInfoOf<TTestTallWidget>();
  ASSERT_NE(tall, nullptr);
  std::vector<std::string> names = PropertyNames(*tall);
  // Equal lists show that the second RowHeight took over the position of the first. Had it been
  // appended, the name would appear twice or move to the end.
  EXPECT_EQ(names, PropertyNames(*ClassInfoOf<TTestWidget>()));
  TTestForm form(nullptr);
  form.SetName("Form1");
  auto* w = new TTestTallWidget(&form);
  w->SetName("Tall1");
  // RowHeight is 40 from the constructor, which matches the derived default, so no line is written
  // although the base default is 30.
  EXPECT_EQ(WriteComponent(form).find("RowHeight"), std::string::npos);
  // 30 is the default of the base class but not of this one. It has to be written, or a reader
  // would construct the widget with 40 and keep that.
  w->SetRowHeight(30);
  EXPECT_NE(WriteComponent(form).find("    RowHeight = 30\n"), std::string::npos);
}

TEST_F(StreamingRegistry, WriteHookRecordsAnEmptyTextAsCodeZero) {
  TTestForm form(nullptr);
  form.SetName("Form1");
  auto* note = new TTestNote(&form);
  note->SetName("Note1");
  note->Text = "";
  // The hook turns "" into a single zero character before the properties are written. An empty
  // text gets no line, and the copy would then come back with "default note".
  std::string text = WriteComponent(form);
  EXPECT_EQ(text,
            "object Form1: TTestForm\n  object Note1: TTestNote\n    Text = #0\n  end\nend\n");
  EXPECT_EQ(note->Text, std::string(1, '\0')); // the hook's change stays
  std::unique_ptr<TComponent> copy = ReadNewComponent(text);
  auto* read = dynamic_cast<TTestNote*>(copy->FindComponent("Note1"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Text, std::string(1, '\0'));
}

TEST_F(StreamingRegistry, RegistrationMistakesAreRefused) {
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument.
  EXPECT_THROW((RegisterClass<TTestEdit, TTestControl>("TTestEdit")), EInvalidOperation);
  // Another class under a taken name is refused too, even when only the case differs. The failed
  // call leaves TTestNoEnum unregistered, so the next line can still register it.
  EXPECT_THROW((RegisterClass<TTestNoEnum, TComponent>("ttestedit")), EInvalidOperation);
  TClassRegistration<TTestNoEnum> reg = RegisterClass<TTestNoEnum, TComponent>("TTestNoEnum");
  EXPECT_THROW(reg.Enum("Value", &TTestNoEnum::Value), EInvalidOperation);
  // A refused property does not spoil the registration object: it still accepts Level, and then
  // rejects "level" as the same name.
  EXPECT_NO_THROW(reg.Int("Level", &TComponent::Tag));
  EXPECT_THROW(reg.Int("level", &TComponent::Tag), EInvalidOperation);
  EXPECT_THROW(reg.Publish<TComponent>({"NoSuchProperty"}), EInvalidOperation);
  EXPECT_THROW(RegisterEnum<TTestAlign>({"alNone"}), EInvalidOperation);
  // Repeating an enum registration with the same names is allowed; only a differing list, as on
  // the line before, is an error.
  EXPECT_NO_THROW(RegisterEnum<TTestAlign>({"taNone", "taTop", "taBottom", "taClient"}));
}

TEST_F(StreamingRegistry, FormFilesOnDisk) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("lumora-stream-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "Form1.lfm").string();
  TTestForm form(nullptr);
  form.SetName("Form1");
  form.Caption = "on disk";
  WriteComponentFile(form, path);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  std::unique_ptr<TComponent> copy = ReadNewComponentFile(path);
  EXPECT_EQ(dynamic_cast<TTestForm&>(*copy).Caption, "on disk");

  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before it is read.
  std::ofstream(path) << "object Form1: TTestForm\n  Caption = 'open\nend\n";
  try {
    ReadComponentFile(path, form);
    ADD_FAILURE() << "no error";
  } catch (const EReadError& e) {
    EXPECT_EQ(std::string(e.what()),
              path + ": Line 2: unterminated string in property 'Form1.Caption'");
  }
  EXPECT_THROW(ReadComponentFile((dir / "missing.lfm").string(), form), EFileError);
  EXPECT_THROW(WriteComponentFile(form, (dir / "no-dir" / "x.lfm").string()), EFileError);
  // A form the format cannot hold never replaces a good file.
  WriteComponentFile(form, path);
  // C0 A7 is an overlong form of the apostrophe (0x27), which valid UTF-8 forbids. The literal is
  // split because b is a hex digit and would otherwise become part of the \xA7 escape.
  form.Caption = "a\xC0\xA7"
                 "b";
  EXPECT_THROW(WriteComponentFile(form, path), EConvertError);
  // The earlier caption also shows that the failed read above left the form's Caption alone, since
  // the file was rewritten from that form afterwards.
  EXPECT_EQ(dynamic_cast<TTestForm&>(*ReadNewComponentFile(path)).Caption, "on disk");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  std::filesystem::remove_all(dir);
}

} // namespace

} // namespace lumora::test
