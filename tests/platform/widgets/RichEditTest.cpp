// The rich edit control: reading through EM_STREAMIN chunk by chunk (with a
// host that stops once it has enough, as the grid does for memo fields),
// the text messages, the lines view, and painting of a visible control.
#include "platform/widgets/RichEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Form.h"
#include "platform/widgets/formats/RtfReader.h"

namespace lumora::test {

namespace {

// The source of a stream-in: a document handed out in chunks of at most
// ChunkLimit bytes, with the control's text length seen at each call.
struct TSource {
  explicit TSource(std::string data) : Data(std::move(data)) {}
  std::string Data;
  size_t Pos = 0;
  int32_t ChunkLimit = 1 << 30;
  // Set by StreamIn before the reading starts; Deliver asks this control for its text length.
  TRichEdit* Edit = nullptr;
  size_t StopAbove = SIZE_MAX; // as the grid does: stop once the text is longer
  std::vector<LRESULT> LengthsSeen;
};

// The callback the control calls for each chunk, with the address of a TSource as the cookie.
// Returning 0 with no bytes delivered means the end of the data; a nonzero result stops the
// reading and comes back in dwError.
DWORD Deliver(DWORD_PTR cookie, uint8_t* buffer, int32_t wanted, int32_t* delivered) {
  auto& src = *reinterpret_cast<TSource*>(cookie);
  LRESULT length = src.Edit->Perform(WM_GETTEXTLENGTH, 0, 0);
  src.LengthsSeen.push_back(length);
  // Checked before anything is copied, so the stopping call adds nothing and Pos stays at the end
  // of the last chunk handed out.
  if (size_t(length) > src.StopAbove) {
    *delivered = 0;
    return 1;
  }
  // The smallest of what the control asks for, the test's limit and what is left. At the end of
  // the data this is 0, which tells the control to finish.
  size_t n = std::min({size_t(wanted), size_t(src.ChunkLimit), src.Data.size() - src.Pos});
  std::copy_n(src.Data.data() + src.Pos, n, buffer);
  src.Pos += n;
  *delivered = int32_t(n);
  return 0;
}

// Runs the whole reading inside one Perform, so the stream and the source only need to live until
// it returns. The copy for out is made afterwards, because the control writes dwError into the
// structure it was given.
LRESULT StreamIn(TRichEdit& edit, TSource& src, uint32_t format, EDITSTREAM* out = nullptr) {
  src.Edit = &edit;
  EDITSTREAM stream;
  stream.dwCookie = DWORD_PTR(&src);
  stream.pfnCallback = Deliver;
  LRESULT r = edit.Perform(EM_STREAMIN, format, LPARAM(&stream));
  if (out) *out = stream;
  return r;
}

// Reads the document in one piece with the reader alone, as the reference for what the control
// should show after reading it in chunks.
std::string Convert(std::string_view rtf) {
  TRtfReader reader;
  reader.Feed(rtf);
  reader.Finish();
  return reader.Text();
}

// Passes size as the buffer's size and returns the characters copied, after checking that a zero
// byte follows them. The buffer is filled with '#', so a missing terminator is noticed.
std::string GetText(TRichEdit& edit, WPARAM size) {
  std::vector<char> buf(size + 1, '#');
  LRESULT n = edit.Perform(WM_GETTEXT, size, LPARAM(buf.data()));
  EXPECT_EQ(buf[size_t(n)], '\0');
  return std::string(buf.data(), size_t(n));
}

// Mixes the forms that are hard to cut into chunks: tables and an ignorable group that give no
// text, a code page byte, a Unicode character with a one-character fallback to skip, and a
// picture. The six bytes after \bin6 are raw data, so their braces and backslashes open and close
// nothing.
const std::string Document =
    R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red0\green0\blue255;})"
    R"({\*\generator Riched20 10.0;}\viewkind4\uc1\pard\f0\fs20 First line\par )"
    R"(Second \b bold\b0\tab caf\'e9 \u8364?\line third{\pict\bin6 {}{}\\ }\par})";
const std::string DocumentText = "First line\nSecond bold\tcaf\u00E9 \u20AC\nthird\n";

TEST(RichEdit, StreamsInSmallChunksWithTheLengthCurrentBetweenThem) {
  ASSERT_EQ(Convert(Document), DocumentText);
  // A chunk of 1 splits every control word and escape, and the largest hands over the whole
  // document at once.
  for (int32_t chunk : {1, 2, 7, 64, 100000}) {
    SCOPED_TRACE(chunk);
    TRichEdit edit(nullptr);
    // The first length seen must be 0, so the old text has to be gone before the callback is first
    // called, not only when the reading ends.
    edit.SetText("old text");
    TSource src{Document};
    src.ChunkLimit = chunk;
    EDITSTREAM stream;
    EXPECT_EQ(StreamIn(edit, src, SF_RTF, &stream), LRESULT(DocumentText.size()));
    EXPECT_EQ(edit.Text(), DocumentText);
    EXPECT_EQ(stream.dwError, 0u);
    // Before call k the control holds the text of the first k - 1 chunks,
    // less a control word still open at the end of them.
    ASSERT_EQ(src.LengthsSeen.size(), (Document.size() + chunk - 1) / chunk + 1);
    // The number of calls is the chunk count rounded up plus a last one that finds no data: 200
    // bytes in chunks of 64 would take 4 + 1 calls.
    for (size_t k = 0; k < src.LengthsSeen.size(); ++k) {
      // A new reader gets the same bytes the control has had by this call. Finish is not called,
      // so a control word cut by the chunk's end stays pending here too.
      TRtfReader reader;
      reader.Feed(std::string_view(Document).substr(0, k * size_t(chunk)));
      EXPECT_EQ(src.LengthsSeen[k], LRESULT(reader.Text().size())) << "call " << k;
    }
  }
}

TEST(RichEdit, KeepsWhatItReadWhenTheCallbackStops) {
  // A memo longer than the host wants: the host stops once the text passes 12 bytes.
  std::string rtf = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 )";
  for (int i = 0; i < 50; ++i)
    rtf += "Line " + std::to_string(i) + "\\par ";
  rtf += "}";
  const std::string full = Convert(rtf);
  TRichEdit edit(nullptr);
  TSource src{rtf};
  src.ChunkLimit = 16;
  src.StopAbove = 12;
  EDITSTREAM stream;
  StreamIn(edit, src, SF_RTF, &stream);
  // The value Deliver returned when it stopped.
  EXPECT_EQ(stream.dwError, 1u);
  EXPECT_LT(src.Pos, rtf.size());
  EXPECT_GT(edit.Text().size(), 12u);
  EXPECT_LT(edit.Text().size(), full.size());
  // Searching backwards from position 0 can match only at the start, so this is a test for a
  // common beginning.
  EXPECT_EQ(full.rfind(edit.Text(), 0), 0u) << "the text read is the start of the document";
  EXPECT_EQ(src.LengthsSeen.back(), LRESULT(edit.Text().size()));
  // At the call before the last the text was still within the limit, so the host stopped at the
  // first call that could see it exceeded.
  EXPECT_LE(src.LengthsSeen[src.LengthsSeen.size() - 2], 12);
  // The grid then copies n characters with a buffer of n + 1.
  EXPECT_EQ(GetText(edit, 13), full.substr(0, 12));
}

TEST(RichEdit, NothingDeliveredEndsTheReadingAndPlainTextIsTakenAsItIs) {
  TRichEdit edit(nullptr);
  TSource empty{""};
  EDITSTREAM stream;
  EXPECT_EQ(StreamIn(edit, empty, SF_RTF, &stream), 0);
  EXPECT_EQ(edit.Text(), "");
  EXPECT_EQ(stream.dwError, 0u);
  // One call that delivers nothing is enough; the control does not ask again.
  EXPECT_EQ(empty.LengthsSeen.size(), 1u);

  // Text that looks like RTF, with a carriage return: as SF_TEXT neither is interpreted, even when
  // the chunks of 5 bytes cut through them.
  TSource plain{"{\\rtf is not read}\r\nin plain \\par text"};
  plain.ChunkLimit = 5;
  StreamIn(edit, plain, SF_TEXT);
  EXPECT_EQ(edit.Text(), plain.Data);

  // Neither format: the control and its text stay as they are.
  TSource ignored{"x"};
  EXPECT_EQ(StreamIn(edit, ignored, 0), 0);
  EXPECT_EQ(edit.Text(), plain.Data);
  // An unknown format is turned down before the callback is called even once.
  EXPECT_TRUE(ignored.LengthsSeen.empty());
}

TEST(RichEdit, MalformedStreamKeepsWhatWasRead) {
  TRichEdit edit(nullptr);
  // A group nested 5000 deep, a number too large for a character and a hex escape cut off after
  // one digit. The text before the deep nesting stays and "deep" does not appear; the space after
  // \b only ends the control word, which is why "kept" and "still" join.
  TSource src{"{\\rtf1 kept{\\b still " + std::string(5000, '{') + "deep \\u9999999999\\'4"};
  src.ChunkLimit = 3;
  StreamIn(edit, src, SF_RTF);
  EXPECT_EQ(edit.Text(), "keptstill ");
}

TEST(RichEdit, CallbackThatThrowsLeavesTheTextRead) {
  struct TThrowing {
    int Calls = 0;
  } state;
  EDITSTREAM stream;
  stream.dwCookie = DWORD_PTR(&state);
  stream.pfnCallback = [](DWORD_PTR cookie, uint8_t* buffer, int32_t, int32_t* delivered) -> DWORD {
    auto& s = *reinterpret_cast<TThrowing*>(cookie);
    // The first call delivers a chunk and the second throws, so there is text to keep when the
    // exception passes out through Perform.
    if (++s.Calls > 1) throw std::runtime_error("stream failed");
    std::memcpy(buffer, "{\\rtf1 abc\\par", 14);
    *delivered = 14;
    return 0;
  };
  TRichEdit edit(nullptr);
  EXPECT_THROW(edit.Perform(EM_STREAMIN, SF_RTF, LPARAM(&stream)), std::runtime_error);
  // There is no line feed after abc: \par was the end of the chunk and could still have gone on as
  // a longer word such as \pard, so it was not yet carried out.
  EXPECT_EQ(edit.Text(), "abc");
}

TEST(RichEdit, GetTextCopiesAtMostSizeLessOneAndTerminates) {
  TRichEdit edit(nullptr);
  const std::string text = "caf\u00E9 ok"; // "é" takes bytes 3 and 4
  EXPECT_EQ(edit.Perform(WM_SETTEXT, 0, LPARAM(text.c_str())), 1);
  EXPECT_EQ(edit.Perform(WM_GETTEXTLENGTH, 0, 0), LRESULT(text.size()));
  // Size counts the terminator. Size 5 leaves room for 4 bytes, which would cut the two-byte
  // letter in half, so only "caf" is copied; size 6 fits it whole, and 9 is the first to take all
  // 8 bytes.
  struct {
    WPARAM Size;
    std::string Copied;
  } const cases[] = {
      {1, ""},          {2, "c"},           {4, "caf"}, {5, "caf"},
      {6, "caf\u00E9"}, {8, "caf\u00E9 o"}, {9, text},  {100, text},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetText(edit, c.Size), c.Copied) << "size " << c.Size;

  // With size 0 there is no room even for the terminator, so the buffer must stay untouched.
  char untouched = '#';
  EXPECT_EQ(edit.Perform(WM_GETTEXT, 0, LPARAM(&untouched)), 0);
  EXPECT_EQ(untouched, '#');
  EXPECT_EQ(edit.Perform(WM_GETTEXT, 10, 0), 0);
  // A null text is taken as the empty one and still reports success.
  EXPECT_EQ(edit.Perform(WM_SETTEXT, 0, 0), 1);
  EXPECT_EQ(edit.Text(), "");
}

TEST(RichEdit, LinesAreAViewOfTheText) {
  TRichEdit edit(nullptr);
  TSource src{R"({\rtf1 one\par two\par three})"};
  StreamIn(edit, src, SF_RTF);
  TStrings& lines = edit.Lines();
  ASSERT_EQ(lines.Count(), 3);
  EXPECT_EQ(lines[1], "two");
  lines.Put(1, "TWO");
  // Index 3 equals the count, so the line goes to the end. After Delete(0) three lines are left,
  // which makes 3 too large for Get and 5 too large for Insert.
  lines.Insert(3, "four");
  lines.Delete(0);
  EXPECT_EQ(edit.PlainText(), "TWO\nthree\nfour");
  EXPECT_THROW(lines.Get(3), EListError);
  EXPECT_THROW(lines.Insert(5, "x"), EListError);
  lines.Clear();
  EXPECT_EQ(lines.Count(), 0);
  EXPECT_EQ(edit.Text(), "");
}

// Gives the tests that need a window a headless backend and a form. The backend is set before the
// form is made, because the form's window depends on it.
class RichEditOnForm : public ::testing::Test {
protected:
  void SetUp() override {
    SetBackend(CreateHeadlessBackend());
    Form = new TForm(nullptr);
    Form->AfterConstruction();
    Form->SetBounds(0, 0, 300, 200);
  }
  // Deleting the form also deletes the edits it owns; the messages still queued are then processed
  // before the next test starts.
  void TearDown() override {
    delete Form;
    Application()->ProcessMessages();
  }
  TForm* Form = nullptr;
};

TEST_F(RichEditOnForm, HiddenDisabledChildOfZeroSizeReadsRichText) {
  // The way the grid uses it: owned by and a child of a shown control.
  auto* edit = new TRichEdit(Form);
  // No size, disabled and hidden: none of these may keep the control from reading a stream or
  // answering the text messages.
  edit->SetBounds(0, 0, 0, 0);
  edit->SetEnabled(false);
  edit->SetVisible(false);
  edit->SetParent(Form);
  Form->Show();
  Application()->ProcessMessages();
  edit->Clear();
  TSource src{Document};
  src.ChunkLimit = 10;
  StreamIn(*edit, src, SF_RTF);
  // Room for 1000 characters and the terminator, more than the document needs, so the whole text
  // comes back.
  EXPECT_EQ(GetText(*edit, 1001), DocumentText);
}

TEST_F(RichEditOnForm, VisibleControlPaintsItsText) {
  auto* edit = new TRichEdit(Form);
  edit->SetBounds(10, 10, 200, 60);
  edit->SetParent(Form);
  edit->Font()->SetColor(clBlack);
  Form->Show();
  Application()->ProcessMessages();
  auto darkPixels = [&] {
    int n = 0;
    TSurface* s = WindowSurface(Form->Handle());
    for (int32_t y = 10; y < 70; ++y)
      for (int32_t x = 10; x < 210; ++x)
        n += s->PixelColor(x, y) != ColorToRGB(clWindow);
    return n;
  };
  EXPECT_EQ(darkPixels(), 0);
  TSource src{R"({\rtf1 Shown text\par second line})"};
  StreamIn(*edit, src, SF_RTF);
  Application()->ProcessMessages();
  const int shown = darkPixels();
  EXPECT_GT(shown, 50);
  // Soft hyphens inside words that stay on their lines show nothing.
  TSource hyphenated{R"({\rtf1 Sho\-wn te\'adxt\par sec\-ond line})"};
  StreamIn(*edit, hyphenated, SF_RTF);
  Application()->ProcessMessages();
  EXPECT_EQ(darkPixels(), shown);
}

} // namespace

} // namespace lumora::test
