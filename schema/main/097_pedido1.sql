-- Headers of the event receipts printed as coupons: one row per receipt stored through the
-- coupon button. data is an ISO date (a report selects by it); codstatus is left for the
-- pending-orders report, which selects by it; every other value is the text the desk shows.
CREATE TABLE pedido1 (
    norcamento TEXT COLLATE PTBR,
    orcamento  INTEGER,
    nome       TEXT COLLATE PTBR,
    data       TEXT,
    Valor      TEXT,
    valorpago  TEXT,
    condicoes  TEXT COLLATE PTBR,
    troco      TEXT,
    codstatus  TEXT COLLATE PTBR
) STRICT;
CREATE INDEX pedido1_orcamento ON pedido1 (orcamento);
