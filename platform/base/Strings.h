// TStrings: an ordered list of texts, each with an optional object pointer,
// as list boxes, memos and the session's alias list hand them out. TStrings
// holds the shared operations; TStringList keeps its texts in memory and
// tells its owner about changes through OnChange.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lumora {

/// An ordered list of texts, each with an optional object pointer; the subclass decides where they
/// are kept.
class TStrings {
public:
  virtual ~TStrings() = default;

  /// The number of lines.
  virtual int Count() const = 0;
  /// The line at index, from 0; throws EListError outside 0 .. Count() - 1.
  virtual std::string Get(int index) const = 0;
  /// Replaces the line at index; throws EListError outside the list.
  virtual void Put(int index, const std::string& s) = 0;
  /// Puts s before index (Count() appends); throws EListError outside 0 .. Count().
  virtual void Insert(int index, const std::string& s) = 0;
  /// Removes the line at index; throws EListError outside the list.
  virtual void Delete(int index) = 0;
  /// Removes all lines.
  virtual void Clear() = 0;
  /// The object pointer kept with the line at index (not owned); null unless one was put there.
  ///@{
  virtual void* GetObject(int index) const;
  virtual void PutObject(int index, void* object);
  ///@}

  /// The line at index, as Get.
  std::string operator[](int index) const { return Get(index); }
  /// Appends s and returns its index.
  int Add(const std::string& s);
  /// Appends s with an object pointer (not owned) and returns its index.
  int AddObject(const std::string& s, void* object);
  /// The index of the first line equal to s ignoring case, or -1.
  int IndexOf(const std::string& s) const; // case-insensitive, as the class library does
  /// Replaces all lines with those of source (objects too), with one change notice.
  void Assign(const TStrings& source);
  /// All lines, each followed by a line feed.
  std::string Text() const;
  /// Splits at line feeds; a carriage return before a line feed is dropped.
  void SetText(const std::string& text);
  /// Brackets a batch of changes; OnChange fires once at the end.
  void BeginUpdate();
  /// Ends a batch begun with BeginUpdate; the last one lets OnChange fire.
  void EndUpdate();

protected:
  /// Told when the first BeginUpdate starts a batch (true) and the last EndUpdate ends it (false).
  virtual void SetUpdateState(bool updating) { (void)updating; }
  /// How many BeginUpdate calls are still open.
  int UpdateCount() const { return FUpdateCount; }

private:
  int FUpdateCount = 0;
};

/// A TStrings that keeps its lines in memory and reports changes through OnChange.
class TStringList : public TStrings {
public:
  TStringList() = default;
  /// A list holding these lines.
  TStringList(std::initializer_list<std::string> lines);

  int Count() const override { return static_cast<int>(FItems.size()); }
  std::string Get(int index) const override;
  void Put(int index, const std::string& s) override;
  void Insert(int index, const std::string& s) override;
  void Delete(int index) override;
  void Clear() override;
  void* GetObject(int index) const override;
  void PutObject(int index, void* object) override;

  /// Fires after each change, or once after a batch of BeginUpdate/EndUpdate.
  std::function<void()> OnChange;

protected:
  void SetUpdateState(bool updating) override;

private:
  void CheckIndex(int index, int limit) const;
  void Changed();

  struct Item {
    std::string Text;
    void* Object = nullptr;
  };
  std::vector<Item> FItems;
  bool FChangedWhileUpdating = false;
};

} // namespace lumora
