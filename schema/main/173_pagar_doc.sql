-- The daily cash entries and the ministers' tithes find the posting their save made by its doc (the
-- entry's number) when they are changed or deleted: without this index each of those writes read the
-- whole of pagar inside its transaction.
CREATE INDEX pagar_doc ON pagar (doc);
