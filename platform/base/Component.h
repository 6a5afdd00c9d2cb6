// The root classes of the class library: TObject, TPersistent and TComponent.
//
// A component has an owner that deletes it, a name unique among its owner's
// components, a state (loading, designing, destroying) and hears about other
// components coming and going through Notification. They live in the base
// layer because both the window system and the data layer build on them: a
// grid must hear when the data source it shows is removed.
#pragma once

#include "platform/base/Set.h"

#include <functional>
#include <string>
#include <vector>

/// Everything the library declares: the grid, the class library under it and their helpers.
namespace lumora {

/// The root of the class hierarchy: a virtual destructor and the class's name at run time.
class TObject {
public:
  virtual ~TObject() = default;
  /// The class's name as written in the source ("TLumora"), from run-time type data.
  std::string ClassName() const;
};

/// The handler type of plain events: told only which object sent them.
using TNotifyEvent = std::function<void(TObject* Sender)>;

/// An object whose settings can be copied from another with Assign.
class TPersistent : public TObject {
public:
  /// Copies the settings of source; the default refuses with EConvertError
  /// "Cannot assign a <source class> to a <this class>".
  virtual void Assign(const TPersistent& source);
};

/// The states a component can be in (TComponent::ComponentState).
enum TComponentStateFlag {
  csLoading,
  csReading,
  csWriting,
  csDestroying,
  csDesigning,
  csAncestor,
  csUpdating,
  csFixups,
  csFreeNotification,
  csInline,
  csDesignInstance
};
/// A set of TComponentStateFlag.
using TComponentState = TSet<TComponentStateFlag, uint16_t>;

/// What Notification reports: a component inserted into or being removed from an owner.
enum TOperation { opInsert, opRemove };

/// An object with an owner that deletes it, a name unique among its siblings and notifications of
/// other components' removal.
class TComponent : public TPersistent {
public:
  /// Makes a component owned by AOwner (null: the caller owns it).
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  /// The component that deletes this one; null when the caller owns it.
  TComponent* Owner() const { return FOwner; }
  /// The name unique among the owner's components; may be empty.
  const std::string& Name() const { return FName; }
  /// Renames the component; throws EComponentError for a text that is not an identifier or a name
  /// another component of the same owner already has.
  virtual void SetName(const std::string& NewName);

  /// The components this one owns and deletes, in the order they were inserted; Components throws
  /// std::out_of_range for a bad index.
  ///@{
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int Index) const { return FComponents.at(Index); }
  ///@}
  /// The owned component of that name (ignoring case), or null.
  TComponent* FindComponent(const std::string& AName) const;
  /// Takes AComponent over from its previous owner; throws EComponentError when its name is taken
  /// here.
  void InsertComponent(TComponent* AComponent);
  /// Gives up ownership of AComponent without deleting it (an opRemove notification goes first).
  void RemoveComponent(TComponent* AComponent);

  /// The present states (loading, destroying, designing …).
  TComponentState ComponentState() const { return FComponentState; }
  /// Marks this component, and with SetChildren the ones it owns, as being designed.
  void SetDesigning(bool Value, bool SetChildren = true);
  /// Marks this component as being read from a form file; Loaded ends it.
  void BeginLoading();
  /// Called once after all properties were read from a form file.
  virtual void Loaded();

  /// Asks for an opRemove notification when AComponent is destroyed, also
  /// when it has another owner. The subscription is mutual and ends with
  /// either component.
  void FreeNotification(TComponent* AComponent);
  /// Ends a subscription made with FreeNotification.
  void RemoveFreeNotification(TComponent* AComponent);

  /// Tells this component, and every component it owns, that AComponent was
  /// inserted or is being removed.
  virtual void Notification(TComponent* AComponent, TOperation Operation);

  /// A free number for the program's own use; the library never reads it.
  int Tag = 0;

protected:
  /// First step of destruction: sets csDestroying here and in owned components.
  virtual void Destroying();
  /// Adds or removes a state flag.
  ///@{
  void IncludeState(TComponentStateFlag Flag) { FComponentState.Include(Flag); }
  void ExcludeState(TComponentStateFlag Flag) { FComponentState.Exclude(Flag); }
  ///@}

private:
  void ValidateRename(TComponent* AComponent, const std::string& CurName, const std::string& NewName);
  void RemoveFreeNotifications();

  TComponent* FOwner = nullptr;
  std::string FName;
  std::vector<TComponent*> FComponents;        // owned, in insertion order
  std::vector<TComponent*> FFreeNotifies;      // mutual removal subscriptions
  TComponentState FComponentState;
};

/// Whether Ident is an identifier: a letter or underscore, then letters, digits and underscores.
bool IsValidIdent(const std::string& Ident);

} // namespace lumora
