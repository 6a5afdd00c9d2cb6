/*
 * Turns a component tree into a tree of form objects and prints that as text. The writer first
 * sorts the root's owned components by the object they will be nested in, then descends from the
 * root, running each component's hooks before reading its properties. Sub-objects are flattened
 * into dotted names on the component's own node. The writer also serves as the context that
 * property entries ask for the names of components and methods. One writer handles one root, since
 * the grouping is kept in its fields.
 */
#include "platform/streaming/Writer.h"

#include "platform/base/Exception.h"
#include "platform/base/TextUtils.h"
#include "platform/streaming/FormPrinter.h"
#include "platform/streaming/Registry.h"

#include <map>

namespace lumora {

namespace {

// Checks string values at whatever depth they sit in nested items; the text of other kinds is not
// examined.
bool HoldsValidText(const TFormValue& Value) {
  if (Value.Kind == TFormValueKind::String) return IsValidUtf8(Value.Text);
  for (const TFormValue& item : Value.Items)
    if (!HoldsValidText(item)) return false;
  return true;
}

class TFormWriter final : public TWriteContext {
public:
  explicit TFormWriter(TComponent& Root) : FRoot(Root) {}

  TFormObject Write() {
    const TClassInfo& cls = ClassOf(FRoot);
    // Must be set before any property is written, because MethodName reads it when an event entry
    // calls back.
    FRootClass = &cls;
    // Runs before any BeforeWrite hook, so an unregistered owned component throws before a hook
    // has changed anything.
    GroupChildren();
    return WriteComponent(FRoot, cls);
  }

  std::string ReferenceName(const TComponent& Target) const override {
    // Only direct ownership counts: a component owned by one of the root's components gets an
    // empty name.
    if (&Target == &FRoot || Target.Owner() == &FRoot) return Target.Name();
    return "";
  }

  std::string MethodName(std::type_index FnType, const void* Fn) const override {
    for (const TMethodInfo* method : FRootClass->Methods())
      if (method->IsBoundTo(FRoot, FnType, Fn)) return method->Name();
    return "";
  }

private:
  // No fallback is passed, so a component whose exact class is unregistered is an error even if
  // its base is registered.
  static const TClassInfo& ClassOf(const TComponent& Component) {
    const TClassInfo* cls = TClassRegistry::Instance().ClassOf(Component);
    if (!cls)
      throw EInvalidOperation("Cannot write " + Component.Name() + ": class " +
                              Component.ClassName() + " is not registered");
    return *cls;
  }

  // Each owned component goes into the object of its parent when that is
  // one of the root's components too, else into the root.
  void GroupChildren() {
    for (int i = 0; i < FRoot.ComponentCount(); ++i) {
      TComponent* child = FRoot.Components(i);
      const TParentLink* link = ClassOf(*child).FindParentLink();
      TComponent* parent = link && link->Get ? link->Get(*child) : nullptr;
      // Also catches a parent that is the root itself, whose owner is not the root, with the same
      // result.
      if (!parent || parent->Owner() != &FRoot) parent = &FRoot;
      FChildren[parent].push_back(child);
    }
  }

  TFormObject WriteComponent(TComponent& Component, const TClassInfo& Class) {
    Class.BeforeWrite(Component);
    TFormObject node;
    node.Name = Component.Name();
    node.ClassName = Class.Name();
    WriteProperties(Component, Class, Component.Name().empty() ? Class.Name() : Component.Name(),
                    "", node, 0);
    // Indexing adds an empty list for a childless component. The recursion adds entries while this
    // loop runs, which is fine only because std::map keeps references to its elements valid on
    // insertion.
    for (TComponent* child : FChildren[&Component])
      node.Children.push_back(WriteComponent(*child, ClassOf(*child)));
    return node;
  }

  void WriteProperties(const TPersistent& Instance, const TClassInfo& Class,
                       const std::string& Owner, const std::string& Prefix, TFormObject& Node,
                       int Depth) {
    // Sub-objects nest only so deep; a deeper chain is a sub-object that leads back to its owner.
    if (Depth > 16)
      throw EInvalidOperation("Cannot write " + Owner + "." + Prefix +
                              ": sub-objects nest too deep");
    for (const TPropInfo* prop : Class.Properties()) {
      if (!prop->IsStored(Instance)) continue;
      std::string path = Prefix + prop->Name();
      if (prop->Kind() == TPropKind::Object) {
        TPersistent* sub = prop->SubObject(Instance);
        const TClassInfo* subClass = TClassRegistry::Instance().ClassOf(*sub, prop->ObjectClass());
        if (!subClass)
          throw EInvalidOperation("Cannot write " + Owner + "." + path +
                                  ": its class is not registered");
        // The same Node is passed on, so Size inside Font becomes the property "Font.Size" of the
        // component. A component starts at depth 0, so depth 16 is still written and 17 throws.
        WriteProperties(*sub, *subClass, Owner, path + ".", Node, Depth + 1);
        continue;
      }
      std::optional<TFormValue> value = WriteValue(Instance, *prop, Owner + "." + path);
      if (!value) continue;
      // Added after WriteValue, so error messages name the property without the suffix.
      if (prop->Kind() == TPropKind::Strings) path += ".Strings";
      Node.Properties.push_back({path, std::move(*value), 0});
    }
  }

  std::optional<TFormValue> WriteValue(const TPersistent& Instance, const TPropInfo& Prop,
                                       const std::string& Path) {
    std::optional<TFormValue> value;
    // Rethrown with the full path, since the property entry does not know which component it is
    // writing.
    try {
      value = Prop.Write(Instance, *this);
    } catch (const Exception& e) {
      throw EConvertError("Cannot write property '" + Path + "': " + e.what());
    }
    if (value && !HoldsValidText(*value))
      throw EConvertError("Cannot write property '" + Path + "': the text is not valid UTF-8");
    return value;
  }

  TComponent& FRoot;
  const TClassInfo* FRootClass = nullptr;
  std::map<const TComponent*, std::vector<TComponent*>> FChildren;
};

} // namespace

std::string WriteComponent(TComponent& Root) {
  return PrintForm(TFormWriter(Root).Write());
}

} // namespace lumora
