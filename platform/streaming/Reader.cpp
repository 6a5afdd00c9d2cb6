/*
 * Builds a component tree from form text. The text is parsed first into a tree of objects, then
 * one TFormReader walks that tree depth first, creating or adopting components and setting their
 * properties as it goes. References between components are queued during the walk and set after
 * it, because a property may name a component that stands later in the text. The reader also
 * records what it created, bound and put into the loading state, and a failure uses those lists to
 * undo the read.
 */
#include "platform/streaming/Reader.h"

#include "platform/base/Exception.h"
#include "platform/base/TextUtils.h"
#include "platform/streaming/FormParser.h"
#include "platform/streaming/Registry.h"

#include <algorithm>
#include <optional>

namespace lumora {

// Read: ParseForm -> ReadRoot -> ReadProperties / ReadChildren (recursive)
//       -> ResolveFixups -> CallLoaded; any failure -> Rollback.

namespace {

// Never returns, so callers may use a pointer right after the check that fails on null.
[[noreturn]] void Fail(int Line, const std::string& Detail) {
  throw EReadError("Line " + std::to_string(Line) + ": " + Detail);
}

std::vector<std::string> SplitPath(const std::string& Path) {
  std::vector<std::string> parts;
  size_t start = 0;
  // "SelField.InfoText" has its dot at 8, so "SelField" is pushed and start becomes 9; the rest is
  // added after the loop. A path without a dot gives one part, and an empty path gives one empty
  // part.
  for (size_t dot; (dot = Path.find('.', start)) != std::string::npos; start = dot + 1)
    parts.push_back(Path.substr(start, dot - start));
  parts.push_back(Path.substr(start));
  return parts;
}

std::string DisplayName(const TFormObject& Node) {
  return Node.Name.empty() ? Node.ClassName : Node.Name;
}

// Compares addresses only and never dereferences Component, so Rollback may pass a pointer whose
// component has already been deleted.
bool IsOwnedBy(const TComponent& Owner, const TComponent* Component) {
  for (int i = 0; i < Owner.ComponentCount(); ++i)
    if (Owner.Components(i) == Component) return true;
  return false;
}

// Serves a single read: the lists it collects are not reset for a second Run. It is also the
// context handed to each property, which calls back into AddFixup or BindMethod.
class TFormReader final : public TReadContext {
public:
  TFormReader(TComponent& Root, bool OwnsRoot)
      : FRoot(Root), FOwnsRoot(OwnsRoot), FOldName(Root.Name()) {}

  void Run(const TFormObject& Node) {
    try {
      ReadRoot(Node);
      ResolveFixups();
    } catch (...) {
      // CallLoaded stays outside this try because it does its own rollback; inside, a failing
      // Loaded would be rolled back twice.
      Rollback(true);
      throw;
    }
    CallLoaded();
  }

  void AddFixup(TPersistent& Instance, const TPropInfo& Prop,
                const std::string& ComponentName) override {
    // Line and path are copied now, since FLine and FPath will have moved on to other properties
    // when the reference is resolved.
    FFixups.push_back({&Instance, &Prop, ComponentName, FLine, FPath});
  }

  void BindMethod(const std::string& Name, std::type_index FnType, void* Fn) override {
    // Events are looked up on the root's class, whichever component the event belongs to, and the
    // handler is bound to the root instance.
    const TMethodInfo* method = FRootClass->FindMethod(Name);
    if (!method)
      throw EPropertyValue(Name, FRootClass->Name() + " has no published method of that name");
    if (!method->Bind(FRoot, FnType, Fn))
      throw EPropertyValue(Name, "the method does not fit the event's type");
  }

private:
  struct TFixup {
    TPersistent* Instance;
    const TPropInfo* Prop;
    std::string Target;
    int Line;
    std::string Path;
  };
  // Created separates components this read made, which Rollback deletes, from those that were
  // there before and survive it.
  struct TLoading {
    TComponent* Component;
    int Line;
    std::string Name;
    bool Created;
  };

  void ReadRoot(const TFormObject& Node) {
    FRootClass = TClassRegistry::Instance().ClassOf(FRoot);
    if (!FRootClass)
      Fail(Node.Line, "class " + FRoot.ClassName() + " of the root is not registered");
    if (!SameText(FRootClass->Name(), Node.ClassName))
      Fail(Node.Line, "the form file holds a " + Node.ClassName + ", not a " + FRootClass->Name());
    StartLoading(FRoot, Node, false);
    // A root without a name in the text keeps the name it has.
    if (!Node.Name.empty()) SetNameAt(FRoot, Node.Name, Node.Line);
    ReadProperties(FRoot, *FRootClass, Node);
    ReadChildren(Node, FRoot);
  }

  void StartLoading(TComponent& Component, const TFormObject& Node, bool Created) {
    Component.BeginLoading();
    FLoading.push_back({&Component, Node.Line, DisplayName(Node), Created});
  }

  void SetNameAt(TComponent& Component, const std::string& Name, int Line) {
    try {
      Component.SetName(Name);
    } catch (const Exception& e) {
      Fail(Line, e.what());
    }
  }

  void ReadChildren(const TFormObject& Node, TComponent& Parent) {
    for (const TFormObject& child : Node.Children) {
      const TClassInfo* cls = TClassRegistry::Instance().Find(child.ClassName);
      if (!cls)
        Fail(child.Line, "class '" + child.ClassName + "' of object '" + DisplayName(child) +
                             "' is not registered");
      TComponent& component = ProvideChild(child, *cls);
      // An adopted component may be of a class derived from the one in the text, so the parent
      // link and properties come from its own entry.
      const TClassInfo& own = *TClassRegistry::Instance().ClassOf(component, cls);
      if (const TParentLink* link = own.FindParentLink(); link && link->Set) {
        try {
          link->Set(component, Parent);
        } catch (const std::exception& e) {
          Fail(child.Line, "placing '" + DisplayName(child) + "' in '" + Parent.Name() +
                               "' failed: " + e.what());
        }
      }
      ReadProperties(component, own, child);
      ReadChildren(child, component);
    }
  }

  // The root's component of that name when the program made it already,
  // else a new one owned by the root.
  TComponent& ProvideChild(const TFormObject& Node, const TClassInfo& Class) {
    // Unnamed objects can't match anything and are always created.
    if (TComponent* existing = Node.Name.empty() ? nullptr : FRoot.FindComponent(Node.Name))
      return Existing(*existing, Node, Class);
    if (!Class.CanCreate()) Fail(Node.Line, "class '" + Class.Name() + "' cannot be created");
    TComponent* component = nullptr;
    try {
      component = Class.Create(&FRoot);
    } catch (const std::exception& e) {
      Fail(Node.Line, "creating '" + DisplayName(Node) + "' failed: " + e.what());
    }
    // Rollback and name lookup both go through the root's ownership, so any other owner is
    // refused. The stray component is deleted here only when nobody owns it; otherwise it belongs
    // to that other owner.
    if (!component || component->Owner() != &FRoot) {
      if (component && !component->Owner()) delete component;
      Fail(Node.Line,
           "the factory of class '" + Class.Name() + "' did not make the root its owner");
    }
    // Recorded before naming and binding, as either can fail and Rollback must then find the
    // component.
    FCreated.push_back(component);
    StartLoading(*component, Node, true);
    if (!Node.Name.empty()) SetNameAt(*component, Node.Name, Node.Line);
    BindField(Node, *component);
    return *component;
  }

  TComponent& Existing(TComponent& Component, const TFormObject& Node, const TClassInfo& Class) {
    // Each component read is in FLoading, so a second object named Grid1 finds the first one there
    // and fails instead of overwriting it.
    bool seen = std::any_of(FLoading.begin(), FLoading.end(),
                            [&](const TLoading& l) { return l.Component == &Component; });
    if (seen) Fail(Node.Line, "a component named " + Node.Name + " already exists");
    const TClassInfo* own = TClassRegistry::Instance().ClassOf(Component);
    if (!own || !own->InheritsFrom(Class))
      Fail(Node.Line, "component '" + Node.Name + "' is a " + Component.ClassName() + ", not a " +
                          Class.Name());
    StartLoading(Component, Node, false);
    return Component;
  }

  void BindField(const TFormObject& Node, TComponent& Component) {
    const TFieldInfo* field = Node.Name.empty() ? nullptr : FRootClass->FindField(Node.Name);
    if (!field) return;
    if (!field->Assign(FRoot, &Component))
      Fail(Node.Line, "field " + Node.Name + " of " + FRootClass->Name() + " cannot hold a " +
                          Class(Component));
    // Added only after a successful Assign, so Rollback resets just the fields this read changed.
    FBoundFields.push_back(field);
  }

  static std::string Class(const TComponent& Component) {
    const TClassInfo* info = TClassRegistry::Instance().ClassOf(Component);
    return info ? info->Name() : Component.ClassName();
  }

  void ReadProperties(TComponent& Component, const TClassInfo& Class, const TFormObject& Node) {
    for (const TFormProperty& prop : Node.Properties)
      ReadProperty(Component, Class, DisplayName(Node), prop);
  }

  // Walks a dotted path through sub-objects to the property it names.
  void ReadProperty(TPersistent& Start, const TClassInfo& StartClass, const std::string& Owner,
                    const TFormProperty& Prop) {
    FLine = Prop.Line;
    FPath = Owner + "." + Prop.Path;
    std::vector<std::string> parts = SplitPath(Prop.Path);
    TPersistent* instance = &Start;
    const TClassInfo* cls = &StartClass;
    std::string walked = Owner;
    for (size_t i = 0; i < parts.size(); ++i) {
      const TPropInfo* info = cls->FindProperty(parts[i]);
      walked += "." + parts[i];
      bool last = i + 1 == parts.size();
      // For "Items.Strings", where Items is a string list, the walk stops at i = 0 and the value
      // is read into Items itself; "Strings" is not looked up as a property.
      bool listItems = info && info->Kind() == TPropKind::Strings && i + 2 == parts.size() &&
                       SameText(parts[i + 1], "Strings");
      if (last || listItems) {
        if (!info) Fail(Prop.Line, "property '" + FPath + "' does not exist");
        Guarded([&] { ReadValue(*instance, *info, Prop.Value); });
        return;
      }
      if (!info || info->Kind() != TPropKind::Object)
        Fail(Prop.Line, "property '" + FPath + "' does not exist");
      // The next part of the path is looked up on the sub-object, using that object's class.
      instance = info->SubObject(*instance);
      if (!instance) Fail(Prop.Line, "property '" + walked + "' holds no object");
      cls = TClassRegistry::Instance().ClassOf(*instance, info->ObjectClass());
      if (!cls)
        Fail(Prop.Line,
             "class " + instance->ClassName() + " of property '" + walked + "' is not registered");
    }
  }

  void ReadValue(TPersistent& Instance, const TPropInfo& Info, const TFormValue& Value) {
    // A sub-object can't be replaced by a value; only dotted paths reach into it.
    if (Info.Kind() == TPropKind::Object)
      throw EPropertyValue(DisplayText(Value), "set the object's own properties");
    Info.Read(Instance, Value, *this);
  }

  // Runs Step for the property at FLine/FPath and reports its failure.
  template <class F>
  void Guarded(F&& Step) {
    try {
      Step();
    } catch (const EPropertyValue& e) {
      std::string reason = e.Reason().empty() ? "" : ": " + e.Reason();
      Fail(FLine, "'" + e.Value() + "' is not a valid value for property '" + FPath + "'" + reason);
    } catch (const std::exception& e) {
      Fail(FLine, "error setting property '" + FPath + "': " + e.what());
    }
  }

  TComponent* FindTarget(const std::string& Name) const {
    std::vector<std::string> parts = SplitPath(Name);
    // With a root named Form1, "Form1.Source1" is reduced to "Source1". "Form2.Source1" keeps two
    // parts and yields null, so references can't leave this form.
    if (parts.size() == 2 && SameText(parts[0], FRoot.Name())) parts.erase(parts.begin());
    if (parts.size() != 1) return nullptr;
    if (SameText(parts[0], FRoot.Name())) return &FRoot;
    return FRoot.FindComponent(parts[0]);
  }

  // All names are looked up before any reference is set, so that a missing
  // component does not leave the others pointing at what the rollback deletes.
  void ResolveFixups() {
    std::vector<TFixup> fixups = std::move(FFixups);
    FFixups.clear();
    std::vector<TComponent*> targets;
    for (const TFixup& fixup : fixups) {
      // Keeps targets parallel to fixups: targets[i] belongs to fixups[i] in the second loop.
      targets.push_back(FindTarget(fixup.Target));
      if (!targets.back())
        Fail(fixup.Line, "component '" + fixup.Target + "' named by property '" + fixup.Path +
                             "' does not exist");
    }
    for (size_t i = 0; i < fixups.size(); ++i) {
      // Guarded reports from these two fields, so they are set back to the property that queued
      // the reference.
      FLine = fixups[i].Line;
      FPath = fixups[i].Path;
      Guarded([&] { fixups[i].Prop->Resolve(*fixups[i].Instance, *targets[i]); });
    }
  }

  // Every component gets its Loaded even when an earlier one fails; the
  // first failure then undoes the read.
  void CallLoaded() {
    std::optional<std::string> failure;
    for (const TLoading& loading : FLoading) {
      try {
        loading.Component->Loaded();
      } catch (const std::exception& e) {
        if (!failure)
          failure = "Line " + std::to_string(loading.Line) + ": loading '" + loading.Name +
                    "' failed: " + e.what();
      }
    }
    if (!failure) return;
    // Loaded has already run on every component here, so the survivors must not get it again.
    Rollback(false);
    throw EReadError(*failure);
  }

  // When the reader owns the root, its caller deletes the root and with it
  // everything read; otherwise the read's own components go.
  void Rollback(bool EndLoadingOfSurvivors) {
    FFixups.clear();
    if (FOwnsRoot) return;
    // Fields are cleared before the deletions so that none is left pointing at a deleted
    // component.
    for (const TFieldInfo* field : FBoundFields)
      field->Assign(FRoot, nullptr);
    // Newest first, so nested components go before those that enclose them. Deleting one may
    // remove others too, hence the ownership check before each delete.
    for (auto it = FCreated.rbegin(); it != FCreated.rend(); ++it)
      if (IsOwnedBy(FRoot, *it)) delete *it;
    FCreated.clear();
    if (EndLoadingOfSurvivors)
      for (const TLoading& loading : FLoading) {
        // These were deleted above, so their pointers must not be followed.
        if (loading.Created) continue;
        try {
          loading.Component->Loaded();
        } catch (const std::exception&) {
          // The read failed already; that failure is the one reported.
        }
      }
    try {
      // Comes after the deletions, so a created component that had taken the old name no longer
      // stands in the way.
      FRoot.SetName(FOldName);
    } catch (const Exception&) {
      // Another component took the old name meanwhile; keep the new one.
    }
  }

  TComponent& FRoot;
  bool FOwnsRoot;
  std::string FOldName;
  // Set at the start of ReadRoot; BindField and BindMethod rely on it.
  const TClassInfo* FRootClass = nullptr;
  std::vector<TComponent*> FCreated; // by this read, in creation order
  std::vector<TLoading> FLoading;    // every component read, in order
  std::vector<TFixup> FFixups;
  std::vector<const TFieldInfo*> FBoundFields;
  int FLine = 0;     // property being read, for messages
  std::string FPath; // "Lumora1.SelField.InfoText"
};

} // namespace

void ReadComponent(std::string_view Text, TComponent& Root) {
  // Parsing finishes before the reader exists, so a syntax error leaves Root untouched.
  TFormObject tree = ParseForm(Text);
  TFormReader(Root, false).Run(tree);
}

std::unique_ptr<TComponent> ReadNewComponent(std::string_view Text) {
  TFormObject tree = ParseForm(Text);
  const TClassInfo* cls = TClassRegistry::Instance().Find(tree.ClassName);
  if (!cls)
    Fail(tree.Line,
         "class '" + tree.ClassName + "' of object '" + DisplayName(tree) + "' is not registered");
  if (!cls->CanCreate()) Fail(tree.Line, "class '" + cls->Name() + "' cannot be created");
  std::unique_ptr<TComponent> root;
  try {
    // Created without an owner, so the unique_ptr alone holds the root.
    root.reset(cls->Create(nullptr));
  } catch (const std::exception& e) {
    Fail(tree.Line, "creating '" + DisplayName(tree) + "' failed: " + e.what());
  }
  // If Run throws, unwinding deletes the root along with the components it owns, which is why
  // Rollback does so little in this case.
  TFormReader(*root, true).Run(tree);
  return root;
}

} // namespace lumora
