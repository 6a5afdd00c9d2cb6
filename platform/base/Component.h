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

namespace lumora {

class TObject {
public:
  virtual ~TObject() = default;
  /// The class's name as written in the source ("TLumora"), from run-time type data.
  std::string ClassName() const;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TPersistent : public TObject {
public:
  /// Copies the settings of source; the default refuses with EConvertError
  /// "Cannot assign a <source class> to a <this class>".
  virtual void Assign(const TPersistent& source);
};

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
using TComponentState = TSet<TComponentStateFlag, uint16_t>;

enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return FOwner; }
  const std::string& Name() const { return FName; }
  /// Throws EComponentError for a text that is not an identifier or a name
  /// another component of the same owner already has.
  virtual void SetName(const std::string& NewName);

  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int Index) const { return FComponents.at(Index); }
  TComponent* FindComponent(const std::string& AName) const;
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);

  TComponentState ComponentState() const { return FComponentState; }
  void SetDesigning(bool Value, bool SetChildren = true);
  /// Marks this component as being read from a form file; Loaded ends it.
  void BeginLoading();
  /// Called once after all properties were read from a form file.
  virtual void Loaded();

  /// Asks for an opRemove notification when AComponent is destroyed, also
  /// when it has another owner. The subscription is mutual and ends with
  /// either component.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  /// Tells this component, and every component it owns, that AComponent was
  /// inserted or is being removed.
  virtual void Notification(TComponent* AComponent, TOperation Operation);

  int Tag = 0;

protected:
  /// First step of destruction: sets csDestroying here and in owned components.
  virtual void Destroying();
  void IncludeState(TComponentStateFlag Flag) { FComponentState.Include(Flag); }
  void ExcludeState(TComponentStateFlag Flag) { FComponentState.Exclude(Flag); }

private:
  void ValidateRename(TComponent* AComponent, const std::string& CurName, const std::string& NewName);
  void RemoveFreeNotifications();

  TComponent* FOwner = nullptr;
  std::string FName;
  std::vector<TComponent*> FComponents;        // owned, in insertion order
  std::vector<TComponent*> FFreeNotifies;      // mutual removal subscriptions
  TComponentState FComponentState;
};

bool IsValidIdent(const std::string& Ident);

} // namespace lumora
