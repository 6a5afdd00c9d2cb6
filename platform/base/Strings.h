// TStrings: an ordered list of texts, each with an optional object pointer,
// as list boxes, memos and the session's alias list hand them out. TStrings
// holds the shared operations; TStringList keeps its texts in memory and
// tells its owner about changes through OnChange.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lumora {

class TStrings {
public:
  virtual ~TStrings() = default;

  virtual int Count() const = 0;
  virtual std::string Get(int index) const = 0;
  virtual void Put(int index, const std::string& s) = 0;
  virtual void Insert(int index, const std::string& s) = 0;
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
  virtual void* GetObject(int index) const;
  virtual void PutObject(int index, void* object);

  std::string operator[](int index) const { return Get(index); }
  int Add(const std::string& s);
  int AddObject(const std::string& s, void* object);
  int IndexOf(const std::string& s) const; // case-insensitive, as the class library does
  void Assign(const TStrings& source);
  /// All lines, each followed by a line feed.
  std::string Text() const;
  /// Splits at line feeds; a carriage return before a line feed is dropped.
  void SetText(const std::string& text);
  /// Brackets a batch of changes; OnChange fires once at the end.
  void BeginUpdate();
  void EndUpdate();

protected:
  virtual void SetUpdateState(bool updating) { (void)updating; }
  int UpdateCount() const { return FUpdateCount; }

private:
  int FUpdateCount = 0;
};

class TStringList : public TStrings {
public:
  TStringList() = default;
  TStringList(std::initializer_list<std::string> lines);

  int Count() const override { return static_cast<int>(FItems.size()); }
  std::string Get(int index) const override;
  void Put(int index, const std::string& s) override;
  void Insert(int index, const std::string& s) override;
  void Delete(int index) override;
  void Clear() override;
  void* GetObject(int index) const override;
  void PutObject(int index, void* object) override;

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
