-- A narrow ORDERS table of 100,000,000 rows for lumora-bench-data: only the
-- columns the bench reads and its two indexes, about 9 GB. Run with the
-- sqlite3 command-line tool (some 8 minutes):
--   sqlite3 narrow.db < bench/data/narrow-orders.sql
PRAGMA journal_mode = OFF;
PRAGMA synchronous = OFF;
PRAGMA cache_size = -1000000;
CREATE TABLE ORDERS (OrderNo INTEGER PRIMARY KEY, CustNo INTEGER NOT NULL, PaymentMethod VARCHAR(7),
  Terms VARCHAR(6), AmountPaid CURRENCY, ShipDate DATETIME, ShipVIA VARCHAR(7), ShipToCity VARCHAR(15));
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000000)
INSERT INTO ORDERS SELECT i, 1000 + (i * 7919) % 100000, 'Credit', 'Net 30', (i % 1000) * 1.5,
  '2024-01-01', 'UPS', 'City' || (i % 500) FROM n;
CREATE INDEX CustNo ON ORDERS (CustNo);
CREATE INDEX CustOrder ON ORDERS (CustNo, OrderNo);
