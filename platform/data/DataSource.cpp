// TDataSource: attaching to a data set, forwarding its notices to links.
#include "platform/data/DataSource.h"

#include "platform/data/DataLink.h"

#include <algorithm>

namespace lumora {

// Keeps a data set and a list of links in step. The state is computed from the data set and the
// enabled flag, and FLastState holds only the value last announced, so OnStateChange is raised
// just when the two differ. SetDataSet, SetEnabled and a deUpdateState notice end in UpdateLinks,
// while other notices go through DataEvent, to the links first and the handler after.
TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

TDataSource::~TDataSource() {
  // The host's handlers may belong to objects already gone: none runs now.
  OnDataChange = nullptr;
  OnStateChange = nullptr;
  OnUpdateData = nullptr;
  SetDataSet(nullptr);
  std::vector<TDataLink*> links = FLinks;
  for (TDataLink* link : links) link->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* Value) {
  if (Value == FDataSet) return;
  if (FDataSet) FDataSet->RemoveDataSource(this);
  FDataSet = Value;
  if (FDataSet) FDataSet->AddDataSource(this);
  UpdateLinks();
}

// Unlike SetDataSet(nullptr), this drops the pointer without calling RemoveDataSource on the data
// set that is going away.
void TDataSource::DataSetDestroyed() {
  FDataSet = nullptr;
  UpdateLinks();
}

void TDataSource::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  UpdateLinks();
}

TDataSetState TDataSource::State() const {
  if (!FDataSet || !FEnabled) return dsInactive;
  return FDataSet->State();
}

void TDataSource::Edit() {
  // State() gives dsInactive while disabled, so a disabled source does not start an edit.
  if (FAutoEdit && FDataSet && State() == dsBrowse) FDataSet->Edit();
}

void TDataSource::UpdateLinks() {
  std::vector<TDataLink*> links = FLinks;
  for (TDataLink* link : links) link->UpdateState();
  if (State() != FLastState) {
    FLastState = State();
    if (OnStateChange) OnStateChange(this);
  }
}

void TDataSource::AddLink(TDataLink* Link) {
  FLinks.push_back(Link);
  if (FDataSet) FDataSet->UpdateBufferCount();
}

void TDataSource::RemoveLink(TDataLink* Link) {
  FLinks.erase(std::remove(FLinks.begin(), FLinks.end(), Link), FLinks.end());
  if (FDataSet) FDataSet->UpdateBufferCount();
}

void TDataSource::DataEvent(TDataEvent Event, intptr_t Info) {
  if (!FEnabled) return;
  if (Event == deUpdateState) {
    UpdateLinks();
    return;
  }
  // The loop walks a copy because a link's reaction may change FLinks; the search then skips links
  // removed since the copy was made.
  std::vector<TDataLink*> links = FLinks;
  for (TDataLink* link : links)
    if (std::find(FLinks.begin(), FLinks.end(), link) != FLinks.end()) link->DataEvent(Event, Info);
  switch (Event) {
  case deFieldChange:
    if (OnDataChange) OnDataChange(this, reinterpret_cast<TField*>(Info));
    break;
  case deRecordChange:
  case deDataSetChange:
  case deDataSetScroll:
  case deLayoutChange:
  case deRecordsRefreshed:
    if (OnDataChange) OnDataChange(this, nullptr);
    break;
  case deUpdateRecord:
    if (OnUpdateData) OnUpdateData(this);
    break;
  default: break;
  }
}

} // namespace lumora
