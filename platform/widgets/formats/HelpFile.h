// THelpFile: the help system's document, read from a small text format.
//
// A help file is UTF-8 text made of topics; the first topic is the contents
// page that HELP_CONTENTS shows.
//
//   ; a line starting with ";" is a comment, anywhere
//   @topic contents Lumora demo            <- "@topic", an id, the title
//   A paragraph runs over one or more lines; a blank line ends it.
//   Text between *asterisks* is bold.
//   [[options]] links to the topic "options" and shows its title;
//   [[options|the option pages]] shows the text after the bar.
//
//   @topic options The option pages
//   ...
//
// Ids are letters, digits, "-" and "_" (compared without case). A backslash
// takes the next character as it is (\* \[ \\). Everything but comments and
// blank lines must follow a topic line; ids are unique; a bold span or link
// ends on the line it starts; every link names a topic of the file. A file
// that breaks these rules is refused with the line of the first fault.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Exception.h"

namespace lumora {

/// A help file that cannot be read or does not follow the format.
class EHelpFileError : public Exception {
  using Exception::Exception;
};

/// A run of text in one style; a link's Link is the target topic's id.
struct THelpSpan {
  /// The text.
  std::string Text;
  /// Whether the run is bold.
  bool Bold = false;
  /// The target topic's id for a link, else "".
  std::string Link;
};

/// One paragraph of a topic: its runs of text in order.
struct THelpParagraph {
  /// The runs of text.
  std::vector<THelpSpan> Spans;
};

/// One topic of a help file: its id, its title and its paragraphs.
struct THelpTopic {
  /// The id links name it by (letters, digits, "-" and "_"; compared without case).
  std::string Id;
  /// The title shown above the topic and in links to it.
  std::string Title;
  /// The paragraphs in order.
  std::vector<THelpParagraph> Paragraphs;
};

/// A help file read and checked: its topics, the first of them the contents page.
class THelpFile {
public:
  /// Reads a help file from its text; throws EHelpFileError "line N: ..." for a text that
  /// breaks the format.
  static THelpFile Parse(const std::string& Text);
  /// Reads a help file from disk; throws EHelpFileError "Cannot open the help file 'Path'."
  /// when the file cannot be read, or the parser's error.
  static THelpFile Load(const std::string& Path);

  /// The topics in file order.
  const std::vector<THelpTopic>& Topics() const { return FTopics; }
  /// The topic of that id (without regard to case), or nullptr.
  const THelpTopic* FindTopic(const std::string& Id) const;
  /// The contents page: the first topic.
  const THelpTopic& Contents() const { return FTopics.front(); }

private:
  std::vector<THelpTopic> FTopics; // never empty once parsed
};

/// The message the viewer shows for a file that cannot be read.
std::string CannotOpenHelpFileMessage(const std::string& Path);

} // namespace lumora
