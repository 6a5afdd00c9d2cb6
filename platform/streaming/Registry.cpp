/*
 * Backs the type-erased class entries with lookup, inheritance and registration. A class entry
 * links to its base's entry, and lookups by name walk that chain from the class upwards, so the
 * nearest declaration wins. The registry owns the entries, indexes them by lower-case name and by
 * C++ type, and seeds itself with the two base classes. A base must be added before its derived
 * classes, because adding one takes the base's entry as an argument. Duplicates are refused with
 * an exception before anything is stored.
 */
#include "platform/streaming/Registry.h"

#include "platform/base/TextUtils.h"
#include "platform/streaming/Registration.h"

#include <algorithm>

namespace lumora {

// Default for kinds without a plain value; the form writer leaves out a property whose result is
// nullopt.
std::optional<TFormValue> TPropInfo::Write(const TPersistent&, const TWriteContext&) const {
  return std::nullopt;
}

void TPropInfo::Read(TPersistent&, const TFormValue& Value, TReadContext&) const {
  throw EPropertyValue(DisplayText(Value));
}

TPersistent* TPropInfo::SubObject(const TPersistent&) const {
  return nullptr;
}

void TPropInfo::Resolve(TPersistent&, TComponent& Target) const {
  throw EPropertyValue(Target.Name());
}

// Comparing addresses is enough: entries cannot be copied, and the registry keeps one per type. A
// class counts as inheriting from itself.
bool TClassInfo::InheritsFrom(const TClassInfo& Other) const {
  for (const TClassInfo* c = this; c; c = c->FParent)
    if (c == &Other) return true;
  return false;
}

// The recursion puts base properties first. With Tag and Hint in the base, and Hint and Color in
// the derived class, the result is Tag, the derived Hint, Color.
std::vector<const TPropInfo*> TClassInfo::Properties() const {
  std::vector<const TPropInfo*> props =
      FParent ? FParent->Properties() : std::vector<const TPropInfo*>{};
  for (const auto& own : FProperties) {
    auto same = std::find_if(props.begin(), props.end(),
                             [&](const TPropInfo* p) { return SameText(p->Name(), own->Name()); });
    if (same != props.end())
      *same = own.get();
    else
      props.push_back(own.get());
  }
  return props;
}

std::shared_ptr<const TPropInfo> TClassInfo::SharedProperty(std::string_view Name) const {
  for (const TClassInfo* c = this; c; c = c->FParent)
    for (const auto& p : c->FProperties)
      if (SameText(p->Name(), Name)) return p;
  return nullptr;
}

// The raw pointer outlives the temporary shared_ptr because the class entry keeps its own
// reference.
const TPropInfo* TClassInfo::FindProperty(std::string_view Name) const {
  return SharedProperty(Name).get();
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view Name) const {
  for (const TClassInfo* c = this; c; c = c->FParent)
    for (const auto& m : c->FMethods)
      if (SameText(m->Name(), Name)) return m.get();
  return nullptr;
}

// Most derived class first, the reverse of Properties, and a name declared again appears twice. A
// search from the front therefore meets the derived method before the base's.
std::vector<const TMethodInfo*> TClassInfo::Methods() const {
  std::vector<const TMethodInfo*> methods;
  for (const TClassInfo* c = this; c; c = c->FParent)
    for (const auto& m : c->FMethods)
      methods.push_back(m.get());
  return methods;
}

// The pointer leads into a vector, so a later AddField on the same class may invalidate it.
const TFieldInfo* TClassInfo::FindField(std::string_view Name) const {
  for (const TClassInfo* c = this; c; c = c->FParent)
    for (const TFieldInfo& f : c->FFields)
      if (SameText(f.Name, Name)) return &f;
  return nullptr;
}

const TParentLink* TClassInfo::FindParentLink() const {
  for (const TClassInfo* c = this; c; c = c->FParent)
    if (c->FParentLink) return &*c->FParentLink;
  return nullptr;
}

const TComponentFactory* TClassInfo::FindFactory() const {
  // A factory is not inherited: a base class's factory would make the wrong class.
  return FFactory ? &FFactory : nullptr;
}

TComponent* TClassInfo::Create(TComponent* Owner) const {
  const TComponentFactory* factory = FindFactory();
  if (!factory) throw EReadError("Class " + FName + " cannot be created");
  return (*factory)(Owner);
}

void TClassInfo::BeforeWrite(TComponent& Instance) const {
  if (FParent) FParent->BeforeWrite(Instance);
  for (const auto& hook : FBeforeWrite)
    hook(Instance);
}

// Only this class's own list is checked. Reusing a base's name is allowed and is how a derived
// class replaces the inherited entry.
void TClassInfo::AddProperty(std::shared_ptr<const TPropInfo> Prop) {
  for (const auto& p : FProperties)
    if (SameText(p->Name(), Prop->Name()))
      throw EInvalidOperation("Property " + FName + "." + Prop->Name() + " is registered already");
  FProperties.push_back(std::move(Prop));
}

void TClassInfo::AddMethod(std::unique_ptr<TMethodInfo> Method) {
  for (const auto& m : FMethods)
    if (SameText(m->Name(), Method->Name()))
      throw EInvalidOperation("Method " + FName + "." + Method->Name() + " is registered already");
  FMethods.push_back(std::move(Method));
}

void TClassInfo::AddField(TFieldInfo Field) {
  for (const TFieldInfo& f : FFields)
    if (SameText(f.Name, Field.Name))
      throw EInvalidOperation("Field " + FName + "." + Field.Name + " is registered already");
  FFields.push_back(std::move(Field));
}

TClassRegistry::TClassRegistry() {
  TClassInfo& persistent = Add("TPersistent", typeid(TPersistent), nullptr);
  TClassInfo& component = Add("TComponent", typeid(TComponent), &persistent);
  TClassRegistration<TComponent>(component).Int("Tag", &TComponent::Tag, Default(0));
}

TClassRegistry& TClassRegistry::Instance() {
  // Built on first use, so registration code in other source files can run during static
  // initialisation in whatever order.
  static TClassRegistry registry;
  return registry;
}

TClassInfo& TClassRegistry::Add(std::string Name, std::type_index Type, const TClassInfo* Parent) {
  if (!IsValidIdent(Name)) throw EInvalidOperation("'" + Name + "' is not a valid class name");
  // The key is taken before Name is moved into the entry below.
  std::string key = AnsiLowerCase(Name);
  if (FByName.count(key) || FByType.count(Type))
    throw EInvalidOperation("Class " + Name + " is registered already");
  // Each entry has its own heap allocation, so the returned reference and the FParent pointers of
  // derived classes stay valid when the vector grows.
  FClasses.push_back(std::make_unique<TClassInfo>(std::move(Name), Type, Parent));
  TClassInfo* info = FClasses.back().get();
  FByName[key] = info;
  FByType[Type] = info;
  return *info;
}

const TClassInfo* TClassRegistry::Find(std::string_view Name) const {
  auto it = FByName.find(AnsiLowerCase(Name));
  return it == FByName.end() ? nullptr : it->second;
}

const TClassInfo* TClassRegistry::Find(std::type_index Type) const {
  auto it = FByType.find(Type);
  return it == FByType.end() ? nullptr : it->second;
}

std::vector<const TClassInfo*> TClassRegistry::Classes() const {
  std::vector<const TClassInfo*> classes;
  for (const std::unique_ptr<TClassInfo>& info : FClasses)
    classes.push_back(info.get());
  return classes;
}

const TClassInfo* TClassRegistry::ClassOf(const TPersistent& Object,
                                          const TClassInfo* Fallback) const {
  // typeid of a polymorphic reference gives the run-time type. Base classes are not tried: an
  // object of an unregistered derived class yields Fallback, which is null by default.
  const TClassInfo* own = Find(typeid(Object));
  return own ? own : Fallback;
}

void TClassRegistry::AddEnum(std::type_index Type, TEnumNames Names) {
  auto it = FEnums.find(Type);
  if (it != FEnums.end()) {
    // Order counts in this comparison: after {"a", "b"}, registering {"b", "a"} throws, while
    // {"a", "b"} again does nothing.
    if (*it->second != Names)
      throw EInvalidOperation("Other names are registered already for this enumeration");
    return;
  }
  FEnums[Type] = std::make_unique<TEnumNames>(std::move(Names));
}

const TEnumNames* TClassRegistry::FindEnum(std::type_index Type) const {
  auto it = FEnums.find(Type);
  return it == FEnums.end() ? nullptr : it->second.get();
}

} // namespace lumora
