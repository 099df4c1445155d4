-- The import wrote a profit into purchase prices; only a sale price has one.
SET SQL DIALECT 3;
SET NAMES UTF8;

UPDATE BAS_PRODUCTS_PRICES SET PROFIT = NULL WHERE (PRICETYPE = 1);
