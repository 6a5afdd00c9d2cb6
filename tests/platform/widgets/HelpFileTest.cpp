// The help file format: topics, paragraphs, bold spans and links read from
// text, and the faults a file is refused for, with their line.
#include "platform/widgets/formats/HelpFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

namespace lumora::test {

namespace {

// The leading ";" line stands before the first @topic and is still accepted, unlike plain text
// there. The last topic has neither title nor body, and "Keys" links to the id "keys" in another
// case.
const char* kSample = "; the demo's help\n"
                      "@topic contents Lumora help\n"
                      "Welcome to *Lumora*. See [[pages]] or\n"
                      "[[Keys|the keyboard]].\n"
                      "\n"
                      "Second \\*paragraph\\*.\n"
                      "@topic pages The option pages\n"
                      "Back to [[contents]].\n"
                      "@topic keys\n";

TEST(HelpFileTest, TopicsParagraphsBoldAndLinks) {
  THelpFile file = THelpFile::Parse(kSample);
  ASSERT_EQ(file.Topics().size(), 3u);
  const THelpTopic& c = file.Contents();
  EXPECT_EQ(c.Id, "contents");
  EXPECT_EQ(c.Title, "Lumora help");
  ASSERT_EQ(c.Paragraphs.size(), 2u);
  const auto& spans = c.Paragraphs[0].Spans;
  // Seven spans: "Welcome to ", bold "Lumora", ". See ", the link to pages, " or ", the link to
  // keys, and the final ".". The size is asserted because the indexes below rely on it.
  ASSERT_EQ(spans.size(), 7u);
  EXPECT_EQ(spans[0].Text, "Welcome to ");
  EXPECT_TRUE(spans[1].Bold);
  EXPECT_EQ(spans[1].Text, "Lumora");
  EXPECT_EQ(spans[3].Link, "pages");
  EXPECT_EQ(spans[3].Text, "The option pages") << "a bare link shows the target's title";
  EXPECT_EQ(spans[4].Text, " or ") << "lines of a paragraph are joined by a space";
  EXPECT_EQ(spans[5].Text, "the keyboard");
  // An escaped star is plain text and starts no bold, so the paragraph stays one span.
  ASSERT_EQ(c.Paragraphs[1].Spans.size(), 1u);
  EXPECT_EQ(c.Paragraphs[1].Spans[0].Text, "Second *paragraph*.");
  // Without a title on its @topic line, a topic takes its id as the title.
  EXPECT_EQ(file.FindTopic("KEYS")->Title, "keys") << "ids compare without case";
  EXPECT_TRUE(file.FindTopic("keys")->Paragraphs.empty());
  EXPECT_EQ(file.FindTopic("nope"), nullptr);
}

// Lines count from 1. Ids that differ only in case are duplicates, and bold must close on the line
// it opens, although the lines of a paragraph are joined.
TEST(HelpFileTest, FaultsAreRefusedWithTheirLine) {
  struct TCase {
    const char* Text;
    const char* Error;
  } cases[] = {
      {"", "the help file holds no @topic"},
      {"hello\n@topic a A\n", "line 1: text before the first @topic line"},
      {"@topic a A\n@topic A again\n", "line 2: a second topic 'A'"},
      {"@topic a A\nsee [[b]]\n", "line 2: a link to no topic: 'b'"},
      {"@topic a A\nsee [[a\n", "line 2: a link without its closing ]]"},
      {"@topic a A\n*bold\ntext*\n", "line 2: bold text without its closing *"},
      {"@topic\n", "line 1: a topic needs an id: @topic"},
      {"@topic a A\n[[no way]]\n", "line 2: a link needs a topic id: [[no way]]"},
  };
  for (const TCase& c : cases) {
    try {
      THelpFile::Parse(c.Text);
      // Non-fatal, so the remaining cases still run when one text is wrongly accepted.
      ADD_FAILURE() << "accepted: " << c.Text;
    } catch (const EHelpFileError& e) {
      EXPECT_STREQ(e.what(), c.Error) << c.Text;
    }
  }
}

TEST(HelpFileTest, LoadReadsAFileAndNamesOneThatCannotBeRead) {
  // Of this process: other test runs share the temporary folder.
  std::string path = testing::TempDir() + "help_load_" + std::to_string(::getpid()) + ".txt";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load opens it.
  std::ofstream(path) << kSample;
  EXPECT_EQ(THelpFile::Load(path).Topics().size(), 3u);
  // Removing the file turns the same path into the one that cannot be opened.
  std::remove(path.c_str());
  try {
    THelpFile::Load(path);
    ADD_FAILURE();
  } catch (const EHelpFileError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open the help file '" + path + "'.");
  }
  // A file that opens but fails to parse gets the parser's message, line number included, behind
  // its path.
  std::ofstream(path) << "@topic a A\n[[b]]\n";
  try {
    THelpFile::Load(path);
    ADD_FAILURE();
  } catch (const EHelpFileError& e) {
    EXPECT_EQ(std::string(e.what()),
              "The help file '" + path + "' is not valid: line 2: a link to no topic: 'b'");
  }
  std::remove(path.c_str());
}

} // namespace

} // namespace lumora::test
