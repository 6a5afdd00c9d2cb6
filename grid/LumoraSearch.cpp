// The search itself: OnSearch, then FindNearest on the table's current
// index or a case-insensitive prefix Locate in the current column, and the
// repaint it saves when the record stayed; and the search box, which opens
// the pop-up (LumoraSearchForm.cpp) and passes its settings on.
#include "grid/LumoraSearch.h"

#include "grid/Lumora.h"
#include "grid/LumoraSearchForm.h"
#include "platform/data/DataSource.h"
#include "platform/data/Table.h"
#include "platform/ui/Window.h"
#include "platform/widgets/Edit.h"

namespace lumora {

namespace {

// The grid's own search: the first record at or after the key on the
// current index, or the first whose current column's field starts with Text.
void AutoSearch(TCustomLumora& Grid, TDataSet* DataSet, const std::string& Text) {
  auto* table = dynamic_cast<TTable*>(DataSet);
  if (table && Grid.SearchBox()->SearchOn() == lmrSearchOnIndex) {
    table->FindNearest({TVariant(Text)});
    return;
  }
  const int32_t place = Grid.CurrentCell().X;
  if (Grid.GetColumnField(place, 1) == nullptr) return;
  const TLumoraColumn* column = Grid.Column(Grid.ColumnOrder()[size_t(place)]);
  DataSet->Locate(column->DataField1(), TVariant(Text), {loCaseInsensitive, loPartialKey});
}

} // namespace

void LumoraSearch(TCustomLumora& Grid, TDataSource* Source, const std::string& Text,
                  bool ReturnKey) {
  if (!Source || Source->State() == dsInactive || Text.empty() || !Grid.HandleAllocated()) return;
  TDataSet* dataSet = Source->DataSet();
  TRect pending;
  const bool nothingPending = !GetUpdateRect(Grid.Handle(), &pending, false);
  bool autoSearch = !ReturnKey;
  const TBookmark before = dataSet->GetBookmark();
  try {
    Grid.DoSearch(ReturnKey, Text, dataSet, autoSearch);
    if (autoSearch) AutoSearch(Grid, dataSet, Text);
  } catch (...) {
    // A key that does not convert, a table without an index, a failing
    // handler (which may throw anything): the search finds nothing and the
    // pop-up stays open.
  }
  const TBookmark after = dataSet->GetBookmark();
  if (nothingPending && dataSet->CompareBookmarks(before, after) == 0)
    ValidateRect(Grid.Handle(), nullptr);
}

// ---- The search box: opening the pop-up and passing settings on ------------------------

TLumoraSearchBox::~TLumoraSearchBox() {
  // After the messages already queued, which may still be meant for it; a
  // pop-up without a window has none and goes with the grid that owns it.
  if (FSearchForm && FSearchForm->HandleAllocated()) FSearchForm->Release();
}

void TLumoraSearchBox::Open(const std::string& StartText) {
  if (!FGrid->DataLink()->Active()) return;
  if (!FSearchForm)
    FSearchForm = new TLumoraSearchForm(FGrid, FCaption, FFontLikeTable ? FGrid->Font() : nullptr,
                                        FLeft, FTop);
  // A start text is searched now, before the pop-up appears.
  FSearchForm->SearchEdit()->SetText(StartText);
  FSearchForm->Show();
  TEdit* edit = FSearchForm->SearchEdit();
  edit->SetFocus();
  edit->SetSelStart(int32_t(edit->Text().size()));
  edit->SetSelLength(0);
}

void TLumoraSearchBox::SetCaption(const std::string& Value) {
  FCaption = Value;
  if (FSearchForm) FSearchForm->SetCaptionText(Value);
}

void TLumoraSearchBox::SetLeft(int32_t Value) {
  FLeft = Value;
  if (FSearchForm) FSearchForm->SetLeftOffset(Value);
}

void TLumoraSearchBox::SetTop(int32_t Value) {
  FTop = Value;
  if (FSearchForm) FSearchForm->SetTopOffset(Value);
}

void TCustomLumora::OpenSearch(const std::string& StartText) {
  FSearchBox->Open(StartText);
}

bool TCustomLumora::IsSearchEditWindow(HWND Wnd) const {
  const TLumoraSearchForm* form = FSearchBox->SearchForm();
  return form && form->SearchEdit()->HandleAllocated() && Wnd == form->SearchEdit()->Handle();
}

} // namespace lumora
