// The example of docs/own-data-set.md: a program's own records (a vector of
// planets) shown and edited in a grid through a store of its own. The
// guide quotes this file; tests/grid/edit/OwnDataSetTest.cpp builds it.
#pragma once

#include "grid/Lumora.h"
#include "platform/base/Exception.h"
#include "platform/data/DataSource.h"
#include "platform/data/RecordStore.h"
#include "platform/data/StoreDataSet.h"
#include "platform/ui/Form.h"

#include <string>
#include <vector>

struct TPlanet {
  std::string Name;
  double Radius = 0; // km
  int Moons = 0;
};

// The three functions every store gives, and the three of a writable one.
class TPlanetStore : public lumora::TRecordStore {
public:
  explicit TPlanetStore(std::vector<TPlanet>& Planets) : FPlanets(Planets) {}

  std::vector<lumora::TFieldDef> FieldDefs() const override {
    return {{"Name", lumora::ftString, 12, true},
            {"Radius", lumora::ftFloat},
            {"Moons", lumora::ftInteger}};
  }
  int RecordCount() const override { return static_cast<int>(FPlanets.size()); }
  lumora::TVariant Value(int Record, int Field) const override {
    const TPlanet& planet = FPlanets[Record];
    if (Field == 0) return planet.Name;
    if (Field == 1) return planet.Radius;
    return planet.Moons;
  }

  bool CanModify() const override { return true; }
  void WriteRecord(int Record, const std::vector<lumora::TVariant>& Values) override {
    if (Values[2].AsInteger() < 0)
      throw lumora::EDatabaseError("A planet cannot have fewer than no moons");
    if (Record == RecordCount()) FPlanets.emplace_back();
    FPlanets[Record] = {Values[0].AsString(), Values[1].AsFloat(),
                        static_cast<int>(Values[2].AsInteger())};
  }
  void DeleteRecord(int Record) override { FPlanets.erase(FPlanets.begin() + Record); }

private:
  std::vector<TPlanet>& FPlanets;
};

// A grid over the planets on Form, ordered by name. The form owns the data
// set, the source and the grid; the store must outlive them.
inline lumora::TLumora* ShowPlanets(lumora::TForm* Form, TPlanetStore& Store) {
  auto* planets = new lumora::TStoreDataSet(Form);
  planets->SetStore(&Store);
  planets->SetIndexFieldNames("Name");
  auto* source = new lumora::TDataSource(Form);
  source->SetDataSet(planets);
  auto* grid = new lumora::TLumora(Form);
  grid->SetParent(Form);
  grid->SetAlign(lumora::alClient);
  grid->Column01()->SetDataField1("Name");
  grid->Column02()->SetDataField1("Radius");
  grid->Column03()->SetDataField1("Moons");
  grid->SetDataSource(source);
  planets->Open();
  return grid;
}
