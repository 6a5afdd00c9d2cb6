// The help file parser: lines to topics and paragraphs, and one paragraph's
// text to its spans of plain text, bold text and links.
#include "platform/widgets/formats/HelpFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/TextUtils.h"

namespace lumora {

namespace {

// Links are noted here while the lines are read, because a link may name a topic further down; the
// line number is kept for the error message.
struct TLinkUse {
  std::string Id;
  int Line = 0;
};

EHelpFileError LineError(int line, const std::string& what) {
  return EHelpFileError("line " + std::to_string(line) + ": " + what);
}

bool IsIdChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

// An empty id is refused too, which is how "[[]]", "[[|text]]" and a bare "@topic" come to be
// errors.
bool IsValidId(const std::string& id) {
  if (id.empty()) return false;
  for (char c : id)
    if (!IsIdChar(c)) return false;
  return true;
}

// Appends text to the paragraph, joining it with the last span of the same style.
void AddText(THelpParagraph& p, const std::string& text, bool bold, const std::string& link) {
  if (text.empty()) return;
  // A link never takes in the text after it: its Link is not empty, so it differs from that of
  // plain text.
  if (!p.Spans.empty() && p.Spans.back().Bold == bold && p.Spans.back().Link == link &&
      link.empty()) {
    p.Spans.back().Text += text;
    return;
  }
  p.Spans.push_back({text, bold, link});
}

// Reads "[[id]]" or "[[id|text]]" starting at pos (just after "[["); an
// empty text stands for the target's title, filled in at the end.
size_t ReadLink(const std::string& s, size_t pos, int line, THelpParagraph& p, bool bold,
                std::vector<TLinkUse>& links) {
  // The first "]]" ends the link; backslashes and asterisks inside it are ordinary characters.
  size_t end = s.find("]]", pos);
  if (end == std::string::npos) throw LineError(line, "a link without its closing ]]");
  std::string inner = s.substr(pos, end - pos);
  size_t bar = inner.find('|');
  std::string id = Trim(inner.substr(0, bar));
  std::string text = bar == std::string::npos ? "" : Trim(inner.substr(bar + 1));
  if (!IsValidId(id)) throw LineError(line, "a link needs a topic id: [[" + inner + "]]");
  // Added directly, since AddText would drop the empty text that marks a title still to be filled
  // in.
  p.Spans.push_back({text, bold, id});
  links.push_back({id, line});
  return end + 2;
}

// Splits one line of paragraph text into spans; the bold state must not
// stay open past the end of the line.
void ParseInline(const std::string& s, int line, THelpParagraph& p, std::vector<TLinkUse>& links) {
  bool bold = false;
  std::string run;
  for (size_t i = 0; i < s.size();) {
    char c = s[i];
    // A backslash at the very end of the line has nothing to take and stays as text.
    if (c == '\\' && i + 1 < s.size()) {
      run += s[i + 1];
      i += 2;
      continue;
    }
    if (c == '*') {
      // The run goes out before the toggle, as it was read in the old style. "a *b* c" gives "a ",
      // bold "b", " c".
      AddText(p, run, bold, "");
      run.clear();
      bold = !bold;
      ++i;
      continue;
    }
    if (s.compare(i, 2, "[[") == 0) {
      AddText(p, run, bold, "");
      run.clear();
      i = ReadLink(s, i + 2, line, p, bold, links);
      continue;
    }
    run += c;
    ++i;
  }
  AddText(p, run, bold, "");
  if (bold) throw LineError(line, "bold text without its closing *");
}

THelpTopic ReadTopicLine(const std::string& s, int line) {
  // Skips the six characters of "@topic", which Parse has matched. "@topic options The option
  // pages" gives the id "options" and the title "The option pages".
  std::string rest = Trim(s.substr(6));
  size_t space = rest.find_first_of(" \t");
  THelpTopic topic;
  topic.Id = rest.substr(0, space);
  topic.Title = space == std::string::npos ? "" : Trim(rest.substr(space));
  if (!IsValidId(topic.Id)) throw LineError(line, "a topic needs an id: " + s);
  if (topic.Title.empty()) topic.Title = topic.Id;
  return topic;
}

} // namespace

THelpFile THelpFile::Parse(const std::string& Text) {
  THelpFile file;
  std::vector<TLinkUse> links;
  std::istringstream in(Text);
  std::string raw;
  bool inParagraph = false; // the last line added to the current paragraph
  for (int line = 1; std::getline(in, raw); ++line) {
    std::string s = TrimRight(raw);
    // A byte order mark would otherwise hide an "@topic" or ";" at the start of the first line.
    if (line == 1 && s.compare(0, 3, "\xEF\xBB\xBF") == 0) s.erase(0, 3);
    // inParagraph is left alone, so a comment between two lines of a paragraph does not split it.
    if (!s.empty() && s[0] == ';') continue;
    if (Trim(s).empty()) {
      inParagraph = false;
      continue;
    }
    // The character after the word is checked so that "@topics" is read as ordinary text.
    if (s.compare(0, 6, "@topic") == 0 && (s.size() == 6 || s[6] == ' ' || s[6] == '\t')) {
      THelpTopic topic = ReadTopicLine(s, line);
      if (file.FindTopic(topic.Id)) throw LineError(line, "a second topic '" + topic.Id + "'");
      file.FTopics.push_back(std::move(topic));
      inParagraph = false;
      continue;
    }
    if (file.FTopics.empty()) throw LineError(line, "text before the first @topic line");
    auto& paragraphs = file.FTopics.back().Paragraphs;
    // A continued line is joined with one plain space; bold cannot be open here, as ParseInline
    // refuses it at a line's end.
    if (!inParagraph)
      paragraphs.emplace_back();
    else
      AddText(paragraphs.back(), " ", false, "");
    ParseInline(Trim(s), line, paragraphs.back(), links);
    inParagraph = true;
  }
  // Contents() takes the first topic without a check and relies on this.
  if (file.FTopics.empty()) throw EHelpFileError("the help file holds no @topic");
  // Link targets can be checked only now that every topic is known.
  for (const TLinkUse& use : links)
    if (!file.FindTopic(use.Id)) throw LineError(use.Line, "a link to no topic: '" + use.Id + "'");
  // Every target was found above and no title is empty, so each link ends up with text to show.
  for (THelpTopic& topic : file.FTopics)
    for (THelpParagraph& p : topic.Paragraphs)
      for (THelpSpan& span : p.Spans)
        if (!span.Link.empty() && span.Text.empty()) span.Text = file.FindTopic(span.Link)->Title;
  return file;
}

THelpFile THelpFile::Load(const std::string& Path) {
  std::error_code ec;
  std::ifstream in(Path, std::ios::binary);
  // Opening a directory as a stream can succeed on some systems, so it is ruled out separately.
  if (!in || std::filesystem::is_directory(Path, ec))
    throw EHelpFileError(CannotOpenHelpFileMessage(Path));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw EHelpFileError(CannotOpenHelpFileMessage(Path));
  try {
    return Parse(text.str());
  } catch (const EHelpFileError& e) {
    throw EHelpFileError("The help file '" + Path + "' is not valid: " + e.what());
  }
}

// The pointer leads into FTopics, so it must not be kept while topics are being added or after the
// file is gone.
const THelpTopic* THelpFile::FindTopic(const std::string& Id) const {
  for (const THelpTopic& topic : FTopics)
    if (SameText(topic.Id, Id)) return &topic;
  return nullptr;
}

std::string CannotOpenHelpFileMessage(const std::string& Path) {
  return "Cannot open the help file '" + Path + "'.";
}

} // namespace lumora
