// Making the orders: every random choice comes from one fixed-seed
// sequence in a fixed order, so any change here changes every database.
#include "OrderRows.h"

#include <cstdio>

namespace lumora::demo {

namespace {

// Generates the rows of the orders table and hands them to an OrderSink, so SQLite and PostgreSQL
// are filled by the same code. WriteOrders owns the one Random and passes it by reference through
// FillRow to NoteFor; each draw moves its state on, so an added, dropped or reordered draw shifts
// what follows. FillRow picks from the word lists, derives dates and amounts, sends columns 1 to
// 20 and closes the row with EndRow.
const char* const kFirstNames[] = {"Maria", "John",  "Ana",  "Peter", "Linda", "Carlos",
                                   "Susan", "Kenji", "Olga", "David", "Chloe", "Ahmed",
                                   "Grace", "Lars",  "Ines", "Tom"};
const char* const kLastNames[] = {"Smith",  "Garcia", "Miller", "Tanaka", "Novak", "Brown", "Silva",
                                  "Jensen", "Keller", "Moreau", "Walsh",  "Rossi", "Young", "Park"};
const char* const kStreets[] = {"Ocean Drive", "Harbor Road", "Palm Street", "Reef Lane",
                                "Coral Way",   "Marina Blvd", "Bay Avenue",  "Dune Road",
                                "Pier Street", "Lagoon Court"};
// One row of kPlaces is drawn as a whole, so city, state, zip and country fit together. An empty
// part reaches the sink as empty text, which stands for NULL.
struct Place {
  const char* City;
  const char* State;
  const char* Zip;
  const char* Country;
};
// The texts must fit the table's columns (city 15, state 20, zip 10, country 20 characters):
// PostgreSQL refuses a longer one, and the whole transaction with it.
const Place kPlaces[] = {{"Kapaa Kauai", "HI", "94766", "US"},
                         {"Freeport", "", "", "Bahamas"},
                         {"Kato Paphos", "", "", "Cyprus"},
                         {"Grand Cayman", "British West Indies", "", ""},
                         {"Christiansted", "St. Croix", "00820", "US Virgin Islands"},
                         {"Los Angeles", "CA", "90016", "US"},
                         {"Largo", "FL", "34643", "US"},
                         {"St Thomas", "", "00802", "US Virgin Islands"},
                         {"Sarasota", "FL", "32274", "US"},
                         {"Bogota", "", "", "Columbia"},
                         {"Waipahu", "HI", "96797", "US"},
                         {"Marathon", "FL", "32806", "US"},
                         {"Giribaldi", "", "", "Italy"},
                         {"Negril", "", "", "Jamaica"},
                         {"Paget", "", "PG03", "Bermuda"},
                         {"San Diego", "CA", "92101", "US"}};
// "US Mail" already fills the 7 characters of ShipVIA.
const char* const kShipVia[] = {"UPS", "DHL", "FedEx", "US Mail", "Emery"};
const char* const kTerms[] = {"FOB", "Net 30", "COD", "Net 60"};
const char* const kPayment[] = {"Credit", "Check", "Cash", "COD", "Visa", "AmEx", "MC"};
// The line break in the last note is deliberate data; the COPY sink has to escape it.
const char* const kNotes[] = {"Deliver to the back entrance.",
                              "Customer asked for a call before shipping.",
                              "Partial shipment; rest follows.", "Fragile: diving equipment.",
                              "Second order this month.\nSame address as before."};

// Takes the array by reference, so N comes from its type and a plain pointer does not compile. A
// longer list widens its draw by itself.
template <typename T, size_t N>
constexpr size_t Count(T (&)[N]) {
  return N;
}

// A fixed-seed generator, so the same row count always gives the same data.
class Random {
public:
  // SplitMix64: the state advances by a fixed odd step and the result is a mix of it; unsigned
  // overflow wraps by definition.
  uint64_t Next() {
    FState += 0x9E3779B97F4A7C15ull;
    uint64_t z = FState;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Gives 0 to n - 1; n must be positive, as zero would divide by zero.
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  // Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2 to the power
  // -53 to a fraction below 1.
  double Between(double lo, double hi) {
    return lo + (hi - lo) * (Next() >> 11) * (1.0 / 9007199254740992.0);
  }

private:
  uint64_t FState = 1988;
};

std::string IsoDate(int dayNumber, int hour) {
  // Days after 1988-01-01, as a civil date (the standard days-to-civil steps).
  int64_t z = dayNumber + 726102 /* 1988-01-01 from 0000-03-01 */;
  // Eras are 400 years of 146097 days. Years are counted from March, which puts the leap day at
  // the end of a year.
  int64_t era = z / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month 0 is March, so 10 and 11 are January and February, which belong to the next civil year;
  // y adds that one.
  int64_t mp = (5 * doy + 2) / 153;
  int64_t d = doy - (153 * mp + 2) / 5 + 1;
  int64_t m = mp < 10 ? mp + 3 : mp - 9;
  int64_t y = yoe + era * 400 + (m <= 2);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:00:00", static_cast<int>(y),
                static_cast<int>(m), static_cast<int>(d), hour);
  return buffer;
}

// Rounds half up by truncating, which holds for amounts of zero or more: 12.346 becomes 1235.1,
// then 1235, then 12.35.
double Cents(double v) {
  return static_cast<double>(static_cast<int64_t>(v * 100 + 0.5)) / 100;
}

std::string NoteFor(Random& rnd, int64_t orderNo) {
  // Of 40 picks, 0 gives rich text, 1 to 5 a plain note after a second draw, and the other 34 no
  // note.
  int pick = rnd.Below(40);
  if (pick == 0)
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Order " +
           std::to_string(orderNo) + ": {\\b rush} delivery requested.\\par}";
  if (pick < 6) return kNotes[rnd.Below(static_cast<int>(Count(kNotes)))];
  return "";
}

void FillRow(OrderSink& ins, Random& rnd, int64_t orderNo, int customers) {
  const Place& place = kPlaces[rnd.Below(static_cast<int>(Count(kPlaces)))];
  // Sale days follow the order number and start again every 3000: order 2999 falls on day 2999,
  // order 3000 on day 0.
  int saleDay = static_cast<int>(orderNo % 3000);
  // One order in five stays below 420, the others start at 520.
  double itemsTotal = rnd.Below(5) == 0 ? rnd.Between(10, 420) : rnd.Between(520, 58000);
  // A third are untaxed; the rest get 4 to 8 percent in half steps.
  double taxRate = rnd.Below(3) == 0 ? 0.0 : 4.0 + rnd.Below(9) * 0.5;
  double freight = rnd.Below(4) == 0 ? 0.0 : Cents(rnd.Between(0, 25));
  // With items of 1000, 5 percent tax and 10 freight this is 1060.
  double amount = Cents(itemsTotal * (1 + taxRate / 100) + freight);
  std::string contact = std::string(kFirstNames[rnd.Below(static_cast<int>(Count(kFirstNames)))]) +
                        " " + kLastNames[rnd.Below(static_cast<int>(Count(kLastNames)))];
  std::string addr = std::to_string(1 + rnd.Below(980)) + " " +
                     kStreets[rnd.Below(static_cast<int>(Count(kStreets)))];
  ins.Int(1, orderNo);
  ins.Int(2, 1221 + 10 * rnd.Below(customers));
  ins.Text(3, IsoDate(saleDay, 8 + rnd.Below(10)));
  // Ships 1 to 20 days after the sale, at midnight.
  ins.Text(4, IsoDate(saleDay + 1 + rnd.Below(20), 0));
  ins.Int(5, 2 + rnd.Below(140));
  ins.Text(6, contact);
  ins.Text(7, addr);
  ins.Text(8, place.City);
  ins.Text(9, place.State);
  ins.Text(10, place.Zip);
  ins.Text(11, place.Country);
  ins.Text(12, kShipVia[rnd.Below(static_cast<int>(Count(kShipVia)))]);
  ins.Text(13, rnd.Below(3) == 0 ? "" : std::to_string(10000 + rnd.Below(90000)));
  ins.Text(14, kTerms[rnd.Below(static_cast<int>(Count(kTerms)))]);
  ins.Text(15, kPayment[rnd.Below(static_cast<int>(Count(kPayment)))]);
  ins.Real(16, Cents(itemsTotal));
  ins.Real(17, taxRate);
  ins.Real(18, freight);
  ins.Real(19, amount);
  ins.Text(20, NoteFor(rnd, orderNo));
  ins.EndRow();
}

} // namespace

void WriteOrders(OrderSink& sink, int64_t rows) {
  Random rnd;
  // At least 50 customers, else one per 100 rows: 200 rows give 50, a million give 10000.
  int customers = static_cast<int>(rows / 100 < 50 ? 50 : rows / 100);
  // The search button's first search is for this number.
  int64_t orderNo = 1003;
  for (int64_t i = 0; i < rows; ++i) {
    FillRow(sink, rnd, orderNo, customers);
    orderNo += rnd.Below(10) == 0 ? 2 + rnd.Below(3) : 1; // gaps, as in a table that saw deletions
  }
}

} // namespace lumora::demo
