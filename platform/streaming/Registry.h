// The class registry: for each streamable class its name, its base class's
// entry (properties, methods and hooks are inherited), a factory for
// component classes and its published properties.
//
// Higher layers fill it through the typed helpers of Registration.h; the
// form-file reader and writer only see the type-erased entries here. A
// property entry (TPropInfo) converts between an instance's state and the
// TFormValue of a form-file line; component references and event handlers
// need the reader's or writer's help, which they get through TReadContext
// and TWriteContext.
//
// Registration happens once, at start-up, on the thread that later reads
// and writes form files; the registry does no locking.
#pragma once

#include "platform/base/Component.h"
#include "platform/base/Exception.h"
#include "platform/streaming/FormTree.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace lumora {

class TPropInfo;

/// What a property entry may ask of the reader.
class TReadContext {
public:
  virtual ~TReadContext() = default;
  /// Remembers a component reference to resolve once the whole file is read.
  virtual void AddFixup(TPersistent& Instance, const TPropInfo& Prop,
                        const std::string& ComponentName) = 0;
  /// Makes *Fn, a std::function of type FnType, call the root's published
  /// method Name; throws EPropertyValue when there is none of that type.
  virtual void BindMethod(const std::string& Name, std::type_index FnType, void* Fn) = 0;
};

/// What a property entry may ask of the writer.
class TWriteContext {
public:
  virtual ~TWriteContext() = default;
  /// The name a reference to Target is written with; empty when the reader
  /// could not resolve it (Target is not the root or one of its components).
  virtual std::string ReferenceName(const TComponent& Target) const = 0;
  /// The root's published method that *Fn calls; empty when Fn is not bound
  /// to one (a lambda set in code is not recorded).
  virtual std::string MethodName(std::type_index FnType, const void* Fn) const = 0;
};

/// A form-file value that does not fit its property. The reader adds the
/// line and the property: "Line 9: 'abc' is not a valid value for property
/// 'Lumora1.RowHeight'".
class EPropertyValue : public Exception {
public:
  /// A refusal of Value, with an optional Reason why.
  explicit EPropertyValue(std::string Value, std::string Reason = "")
      : Exception("'" + Value + "' is not a valid value"), FValue(std::move(Value)),
        FReason(std::move(Reason)) {}
  /// The refused value as the file has it.
  const std::string& Value() const { return FValue; }
  /// Why it was refused; may be empty.
  const std::string& Reason() const { return FReason; }

private:
  std::string FValue;
  std::string FReason;
};

/// The kinds of published property, each with its own form-file syntax.
enum class TPropKind {
  Integer,
  Boolean,
  String,
  Float,
  Enum,
  Set,
  IdentInt,
  Binary,
  Object,
  Component,
  Event,
  Strings
};

class TClassInfo;

/// A published property of a class: converts between an instance's state and a form-file value.
class TPropInfo {
public:
  /// A property entry named Name of kind Kind.
  TPropInfo(std::string Name, TPropKind Kind) : FName(std::move(Name)), FKind(Kind) {}
  virtual ~TPropInfo() = default;
  TPropInfo(const TPropInfo&) = delete;
  TPropInfo& operator=(const TPropInfo&) = delete;

  /// The property's name as form files write it.
  const std::string& Name() const { return FName; }
  /// The kind of property.
  TPropKind Kind() const { return FKind; }

  /// Whether the writer records the property of Instance: the stored
  /// predicate holds and the value differs from the default.
  virtual bool IsStored(const TPersistent& Instance) const = 0;
  /// The value of a line; nullopt when there is nothing that can be written.
  virtual std::optional<TFormValue> Write(const TPersistent& Instance,
                                          const TWriteContext& Context) const;
  /// Sets the property from a line's value. Throws EPropertyValue for a value
  /// that does not fit; whatever the setter throws passes through.
  virtual void Read(TPersistent& Instance, const TFormValue& Value, TReadContext& Context) const;
  /// Object properties: the owned sub-object (or null) and its declared class.
  virtual TPersistent* SubObject(const TPersistent& Instance) const;
  /// The class of the sub-object; null for other kinds.
  virtual const TClassInfo* ObjectClass() const { return nullptr; }
  /// Component references: sets the property once its target is known.
  virtual void Resolve(TPersistent& Instance, TComponent& Target) const;

private:
  std::string FName;
  TPropKind FKind;
};

/// A published method of a root class (a form's event handler), bound by
/// name to event properties of its components.
class TMethodInfo {
public:
  /// A method entry named Name.
  explicit TMethodInfo(std::string Name) : FName(std::move(Name)) {}
  virtual ~TMethodInfo() = default;
  /// The method's name as form files write it.
  const std::string& Name() const { return FName; }
  /// Stores in *Fn (a std::function of type FnType) a call of this method on
  /// Root; false when the types differ.
  virtual bool Bind(TComponent& Root, std::type_index FnType, void* Fn) const = 0;
  /// Whether *Fn calls this method on Root.
  virtual bool IsBoundTo(const TComponent& Root, std::type_index FnType, const void* Fn) const = 0;

private:
  std::string FName;
};

/// A published field of a root class (TForm1::Lumora1), set to the component
/// of that name when the reader creates it.
struct TFieldInfo {
  /// The field's name, which is the component's name.
  std::string Name;
  /// Stores Component (or null) in Root's field; false when the field's type
  /// does not fit the component.
  std::function<bool(TComponent& Root, TComponent* Component)> Assign;
};

/// How components of a class are placed in the object they are nested in:
/// controls set their Parent, non-visual components have no such link.
struct TParentLink {
  /// The component the child is nested in, or null.
  std::function<TComponent*(const TComponent& Child)> Get; // the enclosing component or null
  /// Nests the child in Parent (a control's SetParent).
  std::function<void(TComponent& Child, TComponent& Parent)> Set;
};

/// Makes a component of a registered class, owned by Owner.
using TComponentFactory = std::function<TComponent*(TComponent* Owner)>;
/// The enumerator names of an enum type, in order.
using TEnumNames = std::vector<std::string>;

/// The registry entry of a streamable class: its name, base class, published properties, methods,
/// fields and factory.
class TClassInfo {
public:
  /// An entry for the class Type named Name, deriving from Parent's entry (null for the root).
  TClassInfo(std::string Name, std::type_index Type, const TClassInfo* Parent)
      : FName(std::move(Name)), FType(Type), FParent(Parent) {}
  TClassInfo(const TClassInfo&) = delete;
  TClassInfo& operator=(const TClassInfo&) = delete;

  /// The class's name as form files write it.
  const std::string& Name() const { return FName; }
  /// The C++ type registered.
  std::type_index Type() const { return FType; }
  /// The base class's entry; null for TPersistent.
  const TClassInfo* Parent() const { return FParent; }
  /// Whether this class is Other or derives from it.
  bool InheritsFrom(const TClassInfo& Other) const;

  /// Own and inherited properties, base class first; a property a derived
  /// class declares again keeps its base's place.
  std::vector<const TPropInfo*> Properties() const;
  /// The property of that name (case-insensitive), own or inherited; null when none.
  const TPropInfo* FindProperty(std::string_view Name) const; // case-insensitive
  /// The same entry, shared, for a class publishing a base's property again; null when none.
  std::shared_ptr<const TPropInfo> SharedProperty(std::string_view Name) const;
  /// The published method of that name (case-insensitive), own or inherited; null when none.
  const TMethodInfo* FindMethod(std::string_view Name) const;
  /// Own and inherited published methods.
  std::vector<const TMethodInfo*> Methods() const;
  /// The published field of that name (case-insensitive), own or inherited; null when none.
  const TFieldInfo* FindField(std::string_view Name) const;
  /// How components of this class are nested in others (own or inherited); null when they are not.
  const TParentLink* FindParentLink() const;

  /// Whether Create can make an instance (the class or a base has a factory).
  bool CanCreate() const { return FindFactory() != nullptr; }
  /// A new instance owned by Owner; throws EReadError for an abstract class.
  TComponent* Create(TComponent* Owner) const;
  /// Runs the hooks that prepare a component for writing, base class first.
  void BeforeWrite(TComponent& Instance) const;

  /// Used by TClassRegistration.
  ///@{
  void AddProperty(std::shared_ptr<const TPropInfo> Prop);
  void AddMethod(std::unique_ptr<TMethodInfo> Method);
  void AddField(TFieldInfo Field);
  void SetFactory(TComponentFactory Factory) { FFactory = std::move(Factory); }
  void SetParentLink(TParentLink Link) { FParentLink = std::move(Link); }
  void AddBeforeWrite(std::function<void(TComponent&)> Hook) {
    FBeforeWrite.push_back(std::move(Hook));
  }
  ///@}

private:
  const TComponentFactory* FindFactory() const;

  std::string FName;
  std::type_index FType;
  const TClassInfo* FParent;
  std::vector<std::shared_ptr<const TPropInfo>>
      FProperties; // shared: Publish re-exports a base's entry
  std::vector<std::unique_ptr<TMethodInfo>> FMethods;
  std::vector<TFieldInfo> FFields;
  TComponentFactory FFactory;
  std::optional<TParentLink> FParentLink;
  std::vector<std::function<void(TComponent&)>> FBeforeWrite;
};

/// The one registry of streamable classes and their enumerator names.
class TClassRegistry {
public:
  /// The one registry; TPersistent and TComponent (with Tag) are in it from the start.
  static TClassRegistry& Instance();

  /// Throws EInvalidOperation when the name or the type is registered already.
  TClassInfo& Add(std::string Name, std::type_index Type, const TClassInfo* Parent);
  /// The entry of a class by name (case-insensitive) or by type; null when not registered.
  ///@{
  const TClassInfo* Find(std::string_view Name) const; // case-insensitive
  const TClassInfo* Find(std::type_index Type) const;
  ///@}
  /// Every class, in the order of registration.
  std::vector<const TClassInfo*> Classes() const;
  /// The entry of Object's own class, or of the nearest registered class
  /// Fallback stands for (when Object's exact class was not registered).
  const TClassInfo* ClassOf(const TPersistent& Object, const TClassInfo* Fallback = nullptr) const;

  /// Enumerator names of an enum type, shared by its enum and set properties.
  /// Registering the same names again is allowed, other names are refused.
  void AddEnum(std::type_index Type, TEnumNames Names);
  /// The enumerator names registered for an enum type; null when none.
  const TEnumNames* FindEnum(std::type_index Type) const;

private:
  TClassRegistry();

  std::vector<std::unique_ptr<TClassInfo>> FClasses;
  std::map<std::string, TClassInfo*> FByName; // lower-case name
  std::unordered_map<std::type_index, TClassInfo*> FByType;
  std::unordered_map<std::type_index, std::unique_ptr<TEnumNames>> FEnums;
};

/// The registered class of that name (case-insensitive), or null.
inline const TClassInfo* FindClass(std::string_view Name) {
  return TClassRegistry::Instance().Find(Name);
}

} // namespace lumora
