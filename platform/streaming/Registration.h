// Typed registration of streamable classes, their published properties,
// and the methods and fields a form class offers to its form file.
//
//   void RegisterGridClasses() {
//     static bool done = false;   // registration runs once
//     if (done) return;
//     done = true;
//     RegisterEnum<TLumoraShowFocusState>({"lmrFocusYes", "lmrFocusNo", "lmrFocusSingleCell"});
//     RegisterClass<TLumora, TWinControl>("TLumora")
//         .Int("RowHeight", &TCustomLumora::RowHeight, &TCustomLumora::SetRowHeight, Default(30))
//         .Set("Options", &TCustomLumora::Options, &TCustomLumora::SetOptions)   // always stored
//         .IdentInt("ColorSel", &TCustomLumora::ColorSel, &TCustomLumora::SetColorSel, ColorIdents,
//                   Default(clGray))
//         .Object("SelField", &TCustomLumora::SelField)
//         .Ref("DataSource", &TCustomLumora::DataSource, &TCustomLumora::SetDataSource)
//         .Event("OnCellClick", &TCustomLumora::OnCellClick);
//   }
//
// Every value property takes either a getter and a setter (member functions
// or callables on the instance) or a pointer to a data member, followed by
// options: Default(v) (written only when different), Stored(pred) (written
// only when pred(instance) holds), both, or neither (always written). A
// property of a base class's type may be registered on the derived class.
#pragma once

#include "platform/base/HeaderPrologue.h"

#include "platform/streaming/PropertyKinds.h"
#include "platform/streaming/Registry.h"

#include <initializer_list>
#include <memory>
#include <type_traits>

namespace lumora {

/// The option of a property's default: the writer leaves the property out while it holds Value.
template <class D>
TDefaultOption<D> Default(D Value) {
  return {Value};
}
/// The default of a text property, from a string literal.
inline TDefaultOption<std::string> Default(const char* Value) {
  return {Value};
}

/// The option of a stored predicate: the writer records the property only while Predicate(instance)
/// holds.
template <class P>
TStoredOption<P> Stored(P Predicate) {
  return {Predicate};
}

namespace streaming_detail {

template <class T, class G, class S>
auto GetSetAccess(G Get, S Set) {
  static_assert(std::is_invocable_v<G, const T&>,
                "the getter must be callable on a const instance");
  using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
  static_assert(std::is_invocable_v<S, T&, V>, "the setter must take the getter's value");
  return TAccess<T, V>{[Get](const T& Self) -> V { return std::invoke(Get, Self); },
                       [Set](T& Self, V Value) { std::invoke(Set, Self, std::move(Value)); }};
}

template <class T, class C, class V>
auto FieldAccess(V C::*Field) {
  static_assert(std::is_base_of_v<C, T>, "the field must belong to the registered class or a base");
  return TAccess<T, V>{[Field](const T& Self) -> V { return Self.*Field; },
                       [Field](T& Self, V Value) { Self.*Field = std::move(Value); }};
}

/// Calls Make(access, options...) with the accessor taken from the front of
/// Args: a data-member pointer, or a getter and a setter.
template <class T, class F, class First, class... Rest>
decltype(auto) WithAccess(F&& Make, First Head, Rest... Tail) {
  if constexpr (std::is_member_object_pointer_v<First>) {
    return Make(FieldAccess<T>(Head), Tail...);
  } else {
    return [&]<class S, class... O>(S Set, O... Options) -> decltype(auto) {
      return Make(GetSetAccess<T>(Head, Set), Options...);
    }(Tail...);
  }
}

template <class X>
auto* AsPointer(X* Value) {
  return Value;
}
template <class X>
auto* AsPointer(const std::unique_ptr<X>& Value) {
  return Value.get();
}

/// A getter of an owned object: a member function, a callable or a field
/// holding a pointer or a unique_ptr.
template <class T, class G>
auto OwnedGetter(G Get) {
  using P = std::remove_pointer_t<decltype(AsPointer(std::invoke(Get, std::declval<const T&>())))>;
  return std::function<P*(const T&)>(
      [Get](const T& Self) -> P* { return AsPointer(std::invoke(Get, Self)); });
}

template <class T, class... O>
std::function<bool(const T&)> PredicateOf(O... Options) {
  TPropOptions<T, int> options;
  (options.Apply(Options), ...);
  return options.Predicate;
}

/// Binds a member function of the root class to std::function<R(A...)>.
template <class T, class C, class R, class... A>
class TMethodOf final : public TMethodInfo {
public:
  TMethodOf(std::string Name, R (C::*Method)(A...))
      : TMethodInfo(std::move(Name)), FMethod(Method) {}

  bool Bind(TComponent& Root, std::type_index FnType, void* Fn) const override {
    T* self = dynamic_cast<T*>(&Root);
    if (FnType != typeid(TFn) || !self) return false;
    *static_cast<TFn*>(Fn) = TCall{self, FMethod};
    return true;
  }
  bool IsBoundTo(const TComponent& Root, std::type_index FnType, const void* Fn) const override {
    if (FnType != typeid(TFn)) return false;
    const TCall* call = static_cast<const TFn*>(Fn)->template target<TCall>();
    return call && call->Method == FMethod && call->Self == dynamic_cast<const T*>(&Root);
  }

private:
  using TFn = std::function<R(A...)>;
  struct TCall {
    T* Self;
    R (C::*Method)(A...);
    R operator()(A... Args) const { return (Self->*Method)(std::forward<A>(Args)...); }
  };
  R (C::*FMethod)(A...);
};

} // namespace streaming_detail

/// The typed helper that publishes T's properties, methods and fields on its registry entry; every
/// call returns it for chaining.
template <class T>
class TClassRegistration {
public:
  /// Adds to the entry Info (RegisterClass makes both).
  explicit TClassRegistration(TClassInfo& Info) : FInfo(Info) {}
  /// The entry being filled.
  TClassInfo& Info() const { return FInfo; }

  /// An integer property: getter and setter, or a data member, then options.
  template <class... A>
  TClassRegistration& Int(std::string Name, A... Args) {
    return AddValue<TIntCodec>(TPropKind::Integer, std::move(Name), Args...);
  }
  /// A Boolean property, written True or False.
  template <class... A>
  TClassRegistration& Bool(std::string Name, A... Args) {
    return AddValue<TBoolCodec>(TPropKind::Boolean, std::move(Name), Args...);
  }
  /// A text property (UTF-8), also for texts with their own syntax behind a string getter and
  /// setter
  /// (a column width kept as "12.74").
  template <class... A>
  TClassRegistration& Str(std::string Name, A... Args) {
    return AddValue<TStringCodec>(TPropKind::String, std::move(Name), Args...);
  }
  /// A floating-point property.
  template <class... A>
  TClassRegistration& Float(std::string Name, A... Args) {
    return AddValue<TFloatCodec>(TPropKind::Float, std::move(Name), Args...);
  }
  /// An enum property, written as the enumerator's name; the names come from RegisterEnum, which
  /// must run first.
  template <class... A>
  TClassRegistration& Enum(std::string Name, A... Args) {
    return AddValue<TEnumCodec>(TPropKind::Enum, std::move(Name), Args...);
  }
  /// A set property of a TSet of an enum registered with RegisterEnum, written [a, b].
  template <class... A>
  TClassRegistration& Set(std::string Name, A... Args) {
    return AddValue<TSetCodec>(TPropKind::Set, std::move(Name), Args...);
  }
  /// An integer property with names for some values (colours, cursors): pass a TIdentMap among the
  /// options.
  template <class... A>
  TClassRegistration& IdentInt(std::string Name, A... Args) {
    return AddValue<TIdentIntCodec>(TPropKind::IdentInt, std::move(Name), Args...);
  }
  /// A binary property (a picture), written as hex bytes in braces.
  template <class... A>
  TClassRegistration& Binary(std::string Name, A... Args) {
    return AddValue<TBinaryCodec>(TPropKind::Binary, std::move(Name), Args...);
  }

  /// A reference to another component of the form, set by the reader once the whole file is read.
  template <class... A>
  TClassRegistration& Ref(std::string Name, A... Args) {
    return streaming_detail::WithAccess<T>(
        [&](auto Access, auto... Options) -> TClassRegistration& {
          using V = typename decltype(Access)::TValue;
          FInfo.AddProperty(std::make_shared<TRefProp<T, V>>(Name, std::move(Access),
                                                             MakeOptions<V>(Options...)));
          return *this;
        },
        Args...);
  }
  /// An event: the name of a published method of the root.
  template <class... A>
  TClassRegistration& Event(std::string Name, A... Args) {
    return streaming_detail::WithAccess<T>(
        [&](auto Access, auto... Options) -> TClassRegistration& {
          using V = typename decltype(Access)::TValue;
          FInfo.AddProperty(std::make_shared<TEventProp<T, V>>(Name, std::move(Access),
                                                               MakeOptions<V>(Options...)));
          return *this;
        },
        Args...);
  }
  /// An owned sub-object, by its getter only: the reader and writer walk into its own properties.
  template <class G, class... O>
  TClassRegistration& Object(std::string Name, G Get, O... Options) {
    auto get = streaming_detail::OwnedGetter<T>(Get);
    using P = std::remove_pointer_t<std::invoke_result_t<decltype(get), const T&>>;
    FInfo.AddProperty(std::make_shared<TObjectProp<T, P>>(
        std::move(Name), std::move(get), streaming_detail::PredicateOf<T>(Options...)));
    return *this;
  }
  /// A list of texts owned by the instance, written as Name.Strings = (...).
  template <class G, class... O>
  TClassRegistration& Strings(std::string Name, G Get, O... Options) {
    auto get = streaming_detail::OwnedGetter<T>(Get);
    std::function<TStrings*(const T&)> list = [get](const T& Self) -> TStrings* {
      return get(Self);
    };
    FInfo.AddProperty(std::make_shared<TStringsProp<T>>(
        std::move(Name), std::move(list), streaming_detail::PredicateOf<T>(Options...)));
    return *this;
  }

  /// Publishes properties registered on Donor, a base class whose entry is
  /// not this class's registered base (a "custom" class that keeps them
  /// unpublished).
  template <class Donor>
  TClassRegistration& Publish(std::initializer_list<std::string_view> Names) {
    static_assert(std::is_base_of_v<Donor, T>, "only a base class's properties can be published");
    const TClassInfo* donor = TClassRegistry::Instance().Find(typeid(Donor));
    if (!donor)
      throw EInvalidOperation("Register the class that declares the properties of " + FInfo.Name() +
                              " first");
    for (std::string_view name : Names) {
      auto prop = donor->SharedProperty(name);
      if (!prop) throw EInvalidOperation(donor->Name() + " has no property " + std::string(name));
      FInfo.AddProperty(std::move(prop));
    }
    return *this;
  }

  /// The factory the reader makes instances with, for a class RegisterClass cannot construct
  /// itself.
  TClassRegistration& Factory(std::function<T*(TComponent* Owner)> Make) {
    static_assert(std::is_base_of_v<TComponent, T>, "only components are created by the reader");
    FInfo.SetFactory([Make](TComponent* Owner) -> TComponent* { return Make(Owner); });
    return *this;
  }
  /// How a component read inside another one is placed in it, and how the
  /// writer finds the component it is nested in.
  TClassRegistration& ParentLink(std::function<TComponent*(const T&)> Get,
                                 std::function<void(T&, TComponent&)> Set) {
    FInfo.SetParentLink(
        {[Get](const TComponent& Child) { return Get(streaming_detail::Cast<T>(Child)); },
         [Set](TComponent& Child, TComponent& Parent) {
           Set(streaming_detail::Cast<T>(Child), Parent);
         }});
    return *this;
  }
  /// Runs before the component's properties are written (a class that
  /// records some state in a special way adjusts it here).
  TClassRegistration& BeforeWrite(std::function<void(T&)> Hook) {
    FInfo.AddBeforeWrite([Hook](TComponent& Self) { Hook(streaming_detail::Cast<T>(Self)); });
    return *this;
  }
  /// A method event properties of the form file may name.
  template <class C, class R, class... A>
  TClassRegistration& Method(std::string Name, R (C::*Handler)(A...)) {
    static_assert(std::is_base_of_v<C, T>,
                  "the method must belong to the registered class or a base");
    FInfo.AddMethod(
        std::make_unique<streaming_detail::TMethodOf<T, C, R, A...>>(std::move(Name), Handler));
    return *this;
  }
  /// A field the reader sets to the component of that name.
  template <class C, class P>
  TClassRegistration& Field(std::string Name, P* C::*Member) {
    static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<TComponent, P>,
                  "a component field of this class");
    FInfo.AddField({std::move(Name), [Member](TComponent& Root, TComponent* Component) {
                      T* self = dynamic_cast<T*>(&Root);
                      P* typed = dynamic_cast<P*>(Component);
                      if (!self || (Component && !typed)) return false;
                      self->*Member = typed;
                      return true;
                    }});
    return *this;
  }

private:
  template <class V, class... O>
  static TPropOptions<T, V> MakeOptions(O... Options) {
    TPropOptions<T, V> options;
    (options.Apply(Options), ...);
    return options;
  }

  template <template <class> class Codec, class... A>
  TClassRegistration& AddValue(TPropKind Kind, std::string Name, A... Args) {
    return streaming_detail::WithAccess<T>(
        [&](auto Access, auto... Options) -> TClassRegistration& {
          using V = typename decltype(Access)::TValue;
          TPropOptions<T, V> options = MakeOptions<V>(Options...);
          Codec<V> codec(Name, options);
          FInfo.AddProperty(std::make_shared<TValueProp<T, V, Codec<V>>>(
              Name, Kind, std::move(Access), std::move(options), std::move(codec)));
          return *this;
        },
        Args...);
  }

  TClassInfo& FInfo;
};

/// Registers T under Name with Base's entry as its parent (Base must be
/// registered; TPersistent and TComponent always are). A component class
/// constructible from its owner gets a factory.
template <class T, class Base>
TClassRegistration<T> RegisterClass(std::string Name) {
  static_assert(std::is_base_of_v<TPersistent, T> && std::is_base_of_v<Base, T> &&
                    !std::is_same_v<T, Base>,
                "register a TPersistent class with one of its bases");
  TClassRegistry& registry = TClassRegistry::Instance();
  const TClassInfo* base = registry.Find(typeid(Base));
  if (!base) throw EInvalidOperation("Register the base class of " + Name + " first");
  TClassInfo& info = registry.Add(std::move(Name), typeid(T), base);
  if constexpr (std::is_base_of_v<TComponent, T> && std::is_constructible_v<T, TComponent*> &&
                !std::is_abstract_v<T>)
    info.SetFactory([](TComponent* Owner) -> TComponent* { return new T(Owner); });
  return TClassRegistration<T>(info);
}

/// The enumerator names of E in order, for all its Enum and Set properties.
template <class E>
void RegisterEnum(TEnumNames Names) {
  static_assert(std::is_enum_v<E>, "RegisterEnum needs an enum type");
  TClassRegistry::Instance().AddEnum(typeid(E), std::move(Names));
}

/// T's registry entry, or null when T is not registered.
template <class T>
const TClassInfo* ClassInfoOf() {
  return TClassRegistry::Instance().Find(typeid(T));
}

} // namespace lumora

#include "platform/base/HeaderEpilogue.h"
