// The rich-text reader: a table of documents and their plain text, the same
// text whatever the chunking, and malformed input that is read as far as it
// goes without failing.
#include "platform/widgets/formats/RtfReader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/base/TextUtils.h"

namespace lumora::test {

namespace {

// Feeds RTF to the reader and compares the plain text that comes out, with the document given
// whole or cut into chunks. The whole-document helper reads the accumulated text once, while the
// chunked one drains it after each feed and joins the pieces, so a difference between them means
// state was lost at a cut. Both call Finish after the last byte, since a control word or character
// may still be pending there. Two tables supply well-formed and malformed documents, and further
// tests use random bytes, deep nesting and reuse after a reset.
std::string ReadAll(std::string_view rtf) {
  TRtfReader reader;
  reader.Feed(rtf);
  reader.Finish();
  return reader.Text();
}

// Joining works because TakeText hands over the text gathered since the last take. The chunk must
// be at least 1, or the loop would not advance; substr shortens the last piece, so 10 bytes in
// chunks of 4 go in as 4, 4 and 2.
std::string ReadInChunks(std::string_view rtf, size_t chunk) {
  TRtfReader reader;
  std::string text;
  for (size_t at = 0; at < rtf.size(); at += chunk) {
    reader.Feed(rtf.substr(at, chunk));
    text += reader.TakeText();
  }
  // Must come before the last TakeText: a document cut off at "\par" yields its newline here.
  reader.Finish();
  return text + reader.TakeText();
}

// A round trip: invalid bytes are expected to come back changed. DecodeUtf8 moves pos forward
// itself, which is why the loop has no step. A replacement character U+FFFD is well formed and
// passes.
bool IsValidUtf8(const std::string& s) {
  std::string again;
  for (size_t pos = 0; pos < s.size();)
    again += EncodeUtf8(DecodeUtf8(s, pos));
  return again == s;
}

struct TCase {
  const char* Name;
  std::string Rtf;
  std::string Text;
};

// Keeps the test list readable: a case prints as its name, not its bytes.
void PrintTo(const TCase& c, std::ostream* os) {
  *os << c.Name;
}

// Braces must balance within a row, because the chunking test nests all the rows in one document;
// unbalanced input belongs in MalformedCases. Unicode values are signed 16-bit numbers: -223 is
// 65536 - 223 = 0xFF21. In the surrogate pair, -10179 is 0xD83D and -8704 is 0xDE00, which join to
// U+1F600, and the "?" after each is its skipped fallback.
const TCase Cases[] = {
    {"plain body", R"({\rtf1\ansi Hello, world.})", "Hello, world."},
    {"groups and formatting", R"({\rtf1 A {\b bold {\i both}} C\b0 D})", "A bold both CD"},
    {"par line tab", R"({\rtf1 one\par two\line three\tab four\par})", "one\ntwo\nthree\tfour\n"},
    {"table cells and rows", R"({\rtf1 a\cell b\cell\row c})", "a\tb\t\nc"},
    {"sect and page break", R"({\rtf1 a\sect b\page c})", "a\nb\nc"},
    {"space after a word belongs to it", R"({\rtf1 a\par  b})", "a\n b"},
    {"word ended by a non-letter", R"({\rtf1 x\fs24y\b;z})", "xy;z"},
    {"negative parameter", R"({\rtf1\li-720\fi-360 text})", "text"},
    {"file line breaks ignored", "{\\rtf1 a\r\nb\nc\r}", "abc"},
    {"backslash before a line break is a paragraph", "{\\rtf1 a\\\nb\\\r\nc}", "a\nb\nc"},
    {"raw tab", "{\\rtf1 a\tb}", "a\tb"},
    {"escaped braces and backslash", R"({\rtf1 \{x\} \\ y})", "{x} \\ y"},
    {"control symbols", R"({\rtf1 a\~b\-c\_d\|e\:f})", "a\u00A0b\u00ADc-def"},
    {"non-breaking spaces and soft hyphens in every form",
     R"({\rtf1\ansi a\'a0b\u160\'a0c\~d \'ade\u173\'adf\-g})",
     "a\u00A0b\u00A0c\u00A0d \u00ADe\u00ADf\u00ADg"},
    {"Symbol-font bullets, written as its byte or as private-use characters",
     R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}})"
     R"({\listtext\f1 \'b7\tab}a\par{\listtext\f1 \u61623\'b7\tab}b\par \u-3947?c \'b7})",
     "\u2022\ta\n\u2022\tb\n\u2022c \u00B7"},
    {"other private-use characters kept", R"({\rtf1 \u61607?\u57344?})", "\uF0A7\uE000"},
    {"named characters", R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
     "\u2014\u2013\u2022\u2018\u2019\u201C\u201D"},
    {"cp1252 bytes", R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'80 \'93q\'94 \'C4\'9f})",
     "caf\u00E9 \u20AC \u201Cq\u201D \u00C4\u0178"},
    {"cp1252 is the default", R"({\rtf1 \'e9\'85})", "\u00E9\u2026"},
    {"raw high byte read in the code page", "{\\rtf1 caf\xe9}", "caf\u00E9"},
    {"cp1251 bytes", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8})", "\u041F\u0440\u0438"},
    {"cp932 double-byte character", R"({\rtf1\ansi\ansicpg932 \'82\'a0!})", "\u3042!"},
    {"unicode with default fallback", R"({\rtf1 \u8364?x})", "\u20ACx"},
    {"negative unicode value", R"({\rtf1 \u-223?})", "\uFF21"},
    {"surrogate pair", R"({\rtf1 \u-10179?\u-8704?!})", "\U0001F600!"},
    {"lone surrogate", R"({\rtf1 \u-8704?a})", "\uFFFDa"},
    {"uc2 skips two fallback bytes", R"({\rtf1\uc2 \u8364\'80\'80y})", "\u20ACy"},
    {"uc0 skips nothing", R"({\rtf1\uc0 \u8364 z})", "\u20ACz"},
    {"fallback counts a control symbol", R"({\rtf1 \u8364\~z})", "\u20ACz"},
    {"uc is scoped to its group", R"({\rtf1 {\uc2 \u8364??}\u8364?x})", "\u20AC\u20ACx"},
    {"fallback ends at a brace", R"({\rtf1\uc3 \u8364{a}b})", "\u20ACab"},
    {"NUL characters dropped", R"({\rtf1 a\u0?b\'00c})", "abc"},
    {"font colour and style tables",
     R"({\rtf1{\fonttbl{\f0\fswiss Arial;}{\f1 Courier;}}{\colortbl;\red255\green0\blue0;})"
     R"({\stylesheet{\s0 Normal;}}\f0 Body})",
     "Body"},
    {"star groups", R"({\rtf1 a{\*\generator Riched20;}b{\*\unknownthing x{y}}c})", "abc"},
    {"star group unknown to the reader", R"({\rtf1 a{\*\fancy{\b x}}b})", "ab"},
    {"document information", R"({\rtf1{\info{\title T}{\author A}{\*\company C}}x})", "x"},
    {"headers and footers", R"({\rtf1{\header H}{\headerl L}{\footer F}{\footerf G}x})", "x"},
    {"picture data", R"({\rtf1 a{\pict\pngblip\picw10 89504e470d0a}b})", "ab"},
    {"object", R"({\rtf1 a{\object\objemb{\*\objclass Paint}{\*\objdata 0102}}b})", "ab"},
    {"list markers kept",
     R"({\rtf1{\listtext\pard\plain 1.\tab}Step one\par{\listtext 2.\tab}Step two})",
     "1.\tStep one\n2.\tStep two"},
    {"old-style numbering text kept, its template skipped",
     R"({\rtf1{\pntext\f0 1.\tab}{\*\pn\pnlvlbody\pndec{\pntxta .}}First})", "1.\tFirst"},
    {"table cells ending with par, one line per row",
     R"({\rtf1{\trowd\cellx4320\cellx8640\trkeep\intbl{{\intbl {\pard\ql A1\par}\cell})"
     R"({\intbl {\pard\ql B1\par}\cell}}\intbl\row}{\trowd\cellx4320\cellx8640\intbl)"
     R"({{\intbl {\pard A2\par}\cell}{\intbl {\pard B2\par}\cell}}\intbl\row}{\pard after\par}})",
     "A1\tB1\t\nA2\tB2\t\nafter\n"},
    {"paragraphs inside a cell", R"({\rtf1 x\par y\par\cell z\row\par\par})", "x\ny\tz\n\n\n"},
    {"font charset decides the code page",
     R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset204 Arial Cyr;}{\f1\fnil\fcharset0 Arial;}})"
     R"(\f0 \'cf\'f0\'e8 {\f1 caf\'e9} \'e4\'e0})",
     "\u041F\u0440\u0438 caf\u00E9 \u0434\u0430"},
    {"font code page named by cpg", R"({\rtf1{\fonttbl{\f3\cpg1253 Greek;}}\f0 \'e1\f3 \'e1})",
     "\u00E1\u03B1"},
    {"default font's charset without an f", R"({\rtf1\deff1{\fonttbl{\f1\fcharset238 CE;}}\'e8})",
     "\u010D"},
    {"plain returns to the default font",
     R"({\rtf1\deff0{\fonttbl{\f0\fcharset0 A;}{\f1\fcharset161 G;}}\f1 \'e1\plain \'e1})",
     "\u03B1\u00E1"},
    {"field result kept, instruction skipped",
     R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}} and {\field{\fldinst PAGE}{\fldrslt 3}}})",
     "link and 3"},
    {"binary data in a picture", "{\\rtf1 a{\\pict\\bin4 }{\\}}b}", "ab"},
    {"binary data with its first byte a letter", "{\\rtf1 a\\bin3xyzb}", "ab"},
    {"binary counts as one fallback character", "{\\rtf1 \\u8364\\bin2 ??c}", "\u20ACc"},
    {"text after the document ignored", R"({\rtf1 a}tail{more})", "a"},
    {"overlong control word ignored", "{\\rtf1 a\\" + std::string(40, 'q') + "123 b}", "ab"},
};

class RtfReaderCases : public testing::TestWithParam<TCase> {};

TEST_P(RtfReaderCases, GivesThePlainText) {
  EXPECT_EQ(ReadAll(GetParam().Rtf), GetParam().Text);
}

// Test names may hold only letters, digits and underscores, so "par line tab" becomes
// par_line_tab. Two rows whose names differ only in punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Documents, RtfReaderCases, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<TCase>& info) {
                           std::string name;
                           // The cast in the loop matters: isalnum is undefined for a negative
                           // char.
                           for (char c : std::string(info.param.Name))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// Compares with the whole reading rather than the rows' Text, so settings one row leaves in effect
// for the next do not matter. The sizes run from single bytes, which cut every control word, to
// the full length, which is one feed.
TEST(RtfReader, EveryChunkSizeGivesTheSameText) {
  // Every case as a group of one document.
  std::string doc = "{\\rtf1\\ansi ";
  for (const TCase& c : Cases)
    doc += c.Rtf;
  doc += " end\\par}";
  const std::string whole = ReadAll(doc);
  // Text after the document's closing brace is ignored, so a row that closed the outer group early
  // would silently drop the rest from the comparison. Finding the end marker shows that the
  // reading got through all the rows.
  ASSERT_NE(whole.find("end\n"), std::string::npos);
  for (size_t chunk = 1; chunk <= doc.size(); ++chunk)
    ASSERT_EQ(ReadInChunks(doc, chunk), whole) << "chunk size " << chunk;
}

// Reads Text without calling Finish, as a host does that looks at the length between chunks.
TEST(RtfReader, TextIsCurrentAfterEachChunk) {
  TRtfReader reader;
  reader.Feed("{\\rtf1 abc");
  EXPECT_EQ(reader.Text(), "abc");
  // The space ends the control word within this chunk, so the newline appears at once.
  reader.Feed("\\par de");
  EXPECT_EQ(reader.Text(), "abc\nde");
  // A control word cut off at the end of a chunk takes effect with the next byte.
  reader.Feed("\\tab");
  EXPECT_EQ(reader.Text(), "abc\nde");
  // The space completes \tab and is swallowed as its delimiter, which is why no blank stands
  // between the tab and "f".
  reader.Feed(" f}");
  EXPECT_EQ(reader.Text(), "abc\nde\tf");
}

// Name is only a trace label here, so unlike the names in the other table it has no uniqueness to
// keep.
struct TMalformed {
  const char* Name;
  std::string Rtf;
  std::string Text;
};

const TMalformed MalformedCases[] = {
    {"unclosed groups", R"({\rtf1 abc{\b def)", "abcdef"},
    {"closing braces before the document", R"(}}}{\rtf1 x})", "x"},
    {"a stray closing brace ends the document", R"({\rtf1{\fonttbl}}x})", ""},
    {"truncated control word", R"({\rtf1 abc\par)", "abc\n"},
    {"truncated unicode", R"({\rtf1 a\u8364)", "a\u20AC"},
    {"truncated surrogate pair", R"({\rtf1 a\u-10179)", "a\uFFFD"},
    {"truncated hex", R"({\rtf1 abc\'4)", "abc"},
    {"broken hex", R"({\rtf1 a\'zzb\'4x})", "azzbx"},
    {"lone backslash at the end", R"({\rtf1 a\)", "a"},
    {"minus without digits", R"({\rtf1 a\li- b})", "ab"},
    {"huge numbers saturate", R"({\rtf1 \fs99999999999999999999 a\u99999999999?b})", "a\uFFFDb"},
    {"huge uc", R"({\rtf1\uc99999999999 \u65 xyz}tail)", "A"},
    {"huge binary length", R"({\rtf1 a\bin99999999999 bbb)", "a"},
    {"negative binary length", R"({\rtf1 a\bin-5 b})", "ab"},
    {"destination marks outside a group", R"(\*\fonttbl{\rtf1 x})", "x"},
    {"no document braces at all", "just text\\par more", "just text\nmore"},
    {"nesting deeper than the bound",
     "{\\rtf1 a" + std::string(100000, '{') + "x" + std::string(100000, '}') + "b}", "ab"},
    {"unbalanced deep nesting",
     "{\\rtf1 a" + std::string(100000, '{') + "x" + std::string(5, '}') + "b", "a"},
};

TEST(RtfReader, MalformedInputKeepsWhatWasRead) {
  for (const TMalformed& c : MalformedCases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ReadAll(c.Rtf), c.Text);
    // Three-byte pieces split the damaged spots too: "{\rtf1 abc\par" arrives as "{\r", "tf1", "
    // ab", "c\p", "ar", so the last word spans two feeds and is still pending at Finish.
    EXPECT_EQ(ReadInChunks(c.Rtf, 3), c.Text);
  }
}

// Checks the bound from the inside: with the document group the nesting is exactly MaxGroupDepth,
// and the innermost text must still come out.
TEST(RtfReader, NestingWithinTheBoundIsRead) {
  const size_t depth = TRtfReader::MaxGroupDepth - 1; // the document group is one more
  std::string rtf = "{\\rtf1 " + std::string(depth, '{') + "deep" + std::string(depth, '}') + "}";
  EXPECT_EQ(ReadAll(rtf), "deep");
}

TEST(RtfReader, GarbageNeverBreaksTheReader) {
  // The fixed seed repeats the same bytes on each run with a given standard library, so a failing
  // round can be reproduced.
  std::mt19937 random(20261218);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> pick(0, 15);
  // Bytes biased toward RTF's own characters, so that all states are reached.
  const std::string special = "{}\\'*0123456789-uc bin";
  for (int round = 0; round < 20; ++round) {
    // The prefix precedes the random bytes, so whatever they do to the groups, these five
    // characters must survive at the start.
    std::string rtf = "{\\rtf1 Kept ";
    for (int i = 0; i < 20000; ++i) {
      // Values 0 to 7 of 0 to 15 take a fully random byte, so about half the bytes come from the
      // special set.
      if (pick(random) < 8)
        rtf += char(byte(random));
      else
        rtf += special[size_t(byte(random)) % special.size()];
    }
    // The chunk size grows with the round, 1, 38, 75 and so on up to 704, so the cuts fall
    // differently each time.
    std::string text = ReadInChunks(rtf, size_t(1 + round * 37));
    EXPECT_EQ(text.rfind("Kept ", 0), 0u);
    EXPECT_TRUE(IsValidUtf8(text));
    EXPECT_EQ(text.find('\0'), std::string::npos);
  }
}

TEST(RtfReader, ResetStartsAgain) {
  TRtfReader reader;
  // Leaves three things pending for the reset to clear: code page 1251, an open font table and a
  // control word without its end. A surviving code page would turn \'e9 into U+0439, and a
  // surviving table would hide it.
  reader.Feed("{\\rtf1\\ansicpg1251{\\fonttbl");
  reader.Reset();
  reader.Feed("{\\rtf1 \\'e9}");
  EXPECT_EQ(reader.Text(), "\u00E9");
  reader.Reset();
  // The trailing space completes \f1, so the Symbol font is really selected before the reset. Were
  // it still in effect, \'b7 would give the bullet U+2022.
  reader.Feed("{\\rtf1{\\fonttbl{\\f1\\fcharset2 Symbol;}}\\f1 ");
  reader.Reset();
  reader.Feed("{\\rtf1 \\'b7}");
  EXPECT_EQ(reader.Text(), "\u00B7") << "no symbol font is in effect after a reset";
}

} // namespace

} // namespace lumora::test
