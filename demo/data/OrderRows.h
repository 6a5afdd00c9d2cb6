// The rows of the demo's table ORDERS, the same for the same row count
// whatever database they go to: a fixed-seed generator, customers, places,
// dates and amounts that look like a shop's orders, gaps in the order
// numbers as in a table that saw deletions.
#pragma once

#include <cstdint>
#include <string>

namespace lumora::demo {

// Where the rows go, column by column (numbered from 1 in the order of the
// table's columns: OrderNo, CustNo, SaleDate, ShipDate, EmpNo, ShipToContact,
// ShipToAddr1, ShipToCity, ShipToState, ShipToZip, ShipToCountry, ShipVIA,
// PO, Terms, PaymentMethod, ItemsTotal, TaxRate, Freight, AmountPaid, Notes).
class OrderSink {
public:
  virtual ~OrderSink() = default;
  virtual void Int(int column, int64_t value) = 0;
  virtual void Real(int column, double value) = 0;
  // An empty text stands for NULL; dates are "YYYY-MM-DD HH:MM:SS".
  virtual void Text(int column, const std::string& value) = 0;
  virtual void EndRow() = 0;
};

void WriteOrders(OrderSink& sink, int64_t rows);

} // namespace lumora::demo
