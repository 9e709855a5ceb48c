-- The main data file. Each subsystem adds its tables in later numbered files.
CREATE TABLE orvela_info (chave TEXT NOT NULL PRIMARY KEY, valor TEXT) STRICT;
