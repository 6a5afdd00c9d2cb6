// The text layer on its own: string literals with quotes and character
// codes, continuation lines, and the parser's view of objects and values.
#include "platform/streaming/FormParser.h"
#include "platform/streaming/FormPrinter.h"

#include <gtest/gtest.h>

namespace lumora::test {

namespace {

// Wraps the literal in the smallest possible object and returns the decoded text. If no property
// comes back the check fails, and the empty result avoids reading past the end of the list.
std::string ReadBack(const std::string& Literal) {
  TFormObject root = ParseForm("object A: TA\n  S = " + Literal + "\nend\n");
  EXPECT_EQ(root.Properties.size(), 1u);
  return root.Properties.empty() ? "" : root.Properties[0].Value.Text;
}

TEST(StreamingFormText, StringLiteralsRoundTrip) {
  struct Case {
    std::string Text;
    const char* Literal;
  };
  // Printable characters stay in quotes, UTF-8 letters included, and a quote is doubled. Control
  // characters become decimal codes joined on without a plus sign. The bytes C2 85 are one
  // character, U+0085, hence #133 and not two codes.
  const Case cases[] = {
      {std::string(1, '\0'), "#0"},
      {"a\nb", "'a'#10'b'"},
      {"selec-\nted is:", "'selec-'#10'ted is:'"},
      {"it's", "'it''s'"},
      {"'", "''''"},
      {"", "''"},
      {"\r\n", "#13#10"},
      {"tab\there", "'tab'#9'here'"},
      {"del\x7f", "'del'#127"},
      {"Grüße, Ωmega", "'Grüße, Ωmega'"},
      {"\xC2\x85next line", "#133'next line'"},
  };
  for (const Case& c : cases) {
    // Checks both directions: the printer must choose exactly this spelling, and the parser must
    // turn it back into the same bytes.
    EXPECT_EQ(QuoteString(c.Text), c.Literal) << c.Literal;
    EXPECT_EQ(ReadBack(c.Literal), c.Text) << c.Literal;
  }
}

TEST(StreamingFormText, OtherSpellingsOfStringsAreRead) {
  // A plus sign carries the string over a line end, and code 33 is the exclamation mark.
  EXPECT_EQ(ReadBack("'one ' +\n    'two' + #33"), "one two!");
  // Codes may be hexadecimal: $41 is 65, "A", and 66 is "B". A quoted part may follow without a
  // plus sign.
  EXPECT_EQ(ReadBack("#$41#66'c'"), "ABc");
  // A code is a Unicode character, not a byte: 8364 is U+20AC and is stored as the three UTF-8
  // bytes of the euro sign.
  EXPECT_EQ(ReadBack("#8364"), "€");
}

TEST(StreamingFormText, ObjectsAndValuesParse) {
  // Keywords are accepted in any case, lists may span lines, and the last "end" needs no line
  // break after it.
  TFormObject root = ParseForm("OBJECT Form1: TForm1\n"
                               "  Left = -192\n"
                               "  Color = $8000000F\n"
                               "  Ratio = 1.5e-3\n"
                               "  Font.Style = [ fsBold , fsItalic ]\n"
                               "  Empty = []\n"
                               "  Items.Strings = ('a' 'b'\n 'c')\n"
                               "  Data = {00 ff\n 10}\n"
                               "  object TTimer\n"
                               "  End\n"
                               "end");
  EXPECT_EQ(root.Name, "Form1");
  EXPECT_EQ(root.ClassName, "TForm1");
  ASSERT_EQ(root.Properties.size(), 7u);
  EXPECT_EQ(root.Properties[0].Value.Int, -192);
  EXPECT_FALSE(root.Properties[0].Value.Hex);
  // The value stays positive although it exceeds a signed 32-bit integer; Hex remembers how it was
  // written.
  EXPECT_EQ(root.Properties[1].Value.Int, 0x8000000F);
  EXPECT_TRUE(root.Properties[1].Value.Hex);
  EXPECT_EQ(root.Properties[2].Value.Kind, TFormValueKind::Float);
  // A float keeps its source spelling, so no digits are lost to conversion at this stage.
  EXPECT_EQ(root.Properties[2].Value.Text, "1.5e-3");
  EXPECT_EQ(root.Properties[3].Path, "Font.Style");
  EXPECT_EQ(root.Properties[3].Value.Names, (std::vector<std::string>{"fsBold", "fsItalic"}));
  EXPECT_TRUE(root.Properties[4].Value.Names.empty());
  ASSERT_EQ(root.Properties[5].Value.Items.size(), 3u);
  EXPECT_EQ(root.Properties[5].Value.Items[2].Text, "c");
  // A value that spans several lines is reported at the line where its property starts, here 7 and
  // not 8.
  EXPECT_EQ(root.Properties[5].Line, 7);
  // Binary data is held as raw bytes. The length is given because the first byte is a null.
  EXPECT_EQ(root.Properties[6].Value.Text, std::string("\x00\xff\x10", 3));
  ASSERT_EQ(root.Children.size(), 1u);
  // A lone identifier after "object" is the class; the name is then empty, and the printer leaves
  // it out again.
  EXPECT_EQ(root.Children[0].Name, "");
  EXPECT_EQ(root.Children[0].ClassName, "TTimer");
  EXPECT_EQ(root.Children[0].Line, 11);
  EXPECT_EQ(PrintForm(root.Children[0]), "object TTimer\nend\n");
}

TEST(StreamingFormText, SyntaxErrorsNameTheLine) {
  struct Case {
    const char* Text;
    const char* Message;
  };
  const Case cases[] = {
      {"", "Line 1: 'object' expected"},
      {"object A: TA\n  S = 'x\n'\nend\n", "Line 2: unterminated string in property 'A.S'"},
      {"object A: TA\n  N = $\nend\n", "Line 2: bad number '$' in property 'A.N'"},
      {"object A: TA\n  N = 99999999999999999999\nend\n",
       "Line 2: bad number '99999999999999999999' in property 'A.N'"},
      {"object A: TA\n  N = 1\n  S = {0}\nend\n", "Line 3: bad binary data in property 'A.S'"},
      {"object A: TA\n  S = [a b]\nend\n", "Line 2: ',' or ']' expected in property 'A.S'"},
      {"object A: TA\n  S = ('a'\nend\n", "Line 4: ')' expected in property 'A.S'"},
      {"object A: TA\n  S = 'a' +\nend\n", "Line 3: string expected after '+' in property 'A.S'"},
      {"object A: TA\n  Font..Name = 1\nend\n",
       "Line 2: 'Font..Name' is not a valid property name in property 'A.Font..Name'"},
      {"object A: TA\n  Left 3\nend\n", "Line 2: '=' expected in property 'A.Left'"},
      {"object A: TA\n  Left = 3 ;\nend\n",
       "Line 2: unexpected character ';' in property 'A.Left'"},
      {"object A: TA\n  object B: TB\n", "Line 3: 'end' expected in object 'B'"},
  };
  for (const Case& c : cases) {
    // Stays as it is if the parser accepts the text, so the comparison fails with a readable
    // message.
    std::string message = "no error";
    try {
      ParseForm(c.Text);
    } catch (const EReadError& e) {
      message = e.what();
    }
    EXPECT_EQ(message, c.Message) << c.Text;
  }
}

} // namespace

} // namespace lumora::test
