// The number of orders in the selection field's information text: "200
// orders" above "selected:". A large table counts its records in the background and
// estimates the count until then; the text marks an estimate with "≈" and
// loses the mark when the table says its count is exact. A timer asks the
// table to take a finished count over, so the mark goes also while nobody
// moves.
#include "demo/Form1.h"

#include "platform/data/DisplayFormat.h"
#include "platform/ui/Timer.h"

namespace lumora::demo {

std::string OrderCountInfoText(int Count, bool Exact) {
  return (Exact ? "" : "\xE2\x89\x88") + FormatFloat("#,##0", Count) +
         (Count == 1 ? " order\nselected:" : " orders\nselected:");
}

void TForm1::FollowOrderCount() {
  CountTimer = new TTimer(this);
  CountTimer->SetEnabled(false);
  CountTimer->SetInterval(250);
  CountTimer->OnTimer = [this](TObject*) { Table1->UpdateRecordCount(); };
  auto show = [this](TObject*) { ShowOrderCount(); };
  Table1->OnRecordCountExact = show;
  DataSource1->OnStateChange = show;
  DataSource1->OnDataChange = [this](TObject*, TField*) { ShowOrderCount(); };
}

void TForm1::ShowOrderCount() {
  const bool exact = Table1->RecordCountExact();
  CountTimer->SetEnabled(!exact);
  Lumora1->SelField()->SetInfoText(Table1->Active()
                                       ? OrderCountInfoText(Table1->RecordCount(), exact)
                                       : std::string("selected\norder:"));
}

} // namespace lumora::demo
