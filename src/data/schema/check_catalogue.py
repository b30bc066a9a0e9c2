#!/usr/bin/env python3
"""Runs catalogue.sql against the real embedded Firebird 3 engine (through isql-fb).

The tests run it (ctest: schema_catalogue). It needs only Python 3 and the Debian packages
firebird3.0-utils, firebird3.0-server-core and libfbclient2. Everything it creates lives in
one temporary folder (the engine's lock files included), removed at the end unless --keep.

What it does:
  * parses the catalogue and checks its shape (136 entries, versions, commit markers);
  * for every n in 1..21 builds a fresh file up to version n, stores n as the file's version,
    fills in a few rows, then upgrades it to 21 the way the program does; plus one run 0 -> 21;
  * compares every file's final schema with the expected tables and with each other, read
    back from the engine's system tables, and checks the seed rows and the upgraded rows (the
    balances that the triggers before version 21 left wrong come out as the rows give them);
  * exercises the register triggers on a new file (insert, update between every kind of row,
    void, clearing, moves between accounts, delete, duplicate cheque numbers, the Positive Pay
    lock), checking after every change that each account's balances and last cheque and each
    cheque book's used leaves are what the rows give; the checks on the account codes and the
    cheque books; and the early triggers on a file at version 7.

One run spans one transaction with commit-retaining points, as in the program. The engine
does not let a statement use a table created earlier in the same uncommitted transaction,
so besides the markers the runner must commit retaining after schema (DDL) entries:
--commit after-ddl (the default) commits retaining after every DDL entry; after-each after
every entry; before-dml before a data entry when DDL ran since the last commit point; markers
at the markers alone (a new file then fails at entry 8, an upgrade from version 1 at entry 18).

Exit status 0 when every check passes.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
MARKER = "commit retain;"
LATEST = 21
LOADED_AT = "16/12/2025 10:57:00"  # stands in for the runner's bound :LOADED_AT value
USER, PASSWORD = "SYSDBA", "masterkey"

# Version of each catalogue entry, in order (entry 1 first).
EXPECTED_VERSIONS = (
    [1] * 8 + [2] * 15 + [3] + [4] * 2 + [5] * 7 + [6] + [7] * 14 + [8] * 7 + [9] * 3
    + [10] * 3 + [11] * 2 + [12] * 7 + [13] * 5 + [14] * 2 + [15] * 10 + [16] * 3
    + [17] * 8 + [18] * 2 + [19] * 4 + [20] * 2 + [21] * 30
)
ENTRIES = len(EXPECTED_VERSIONS)

# ---------------------------------------------------------------------------------------
# Expected final schema: (column, domain or None, type, nullable, effective default or None)

AUTO = ("VT_AUTO_GEN_NO", "decimal(18)")
CUR = ("VT_CURRENCY", "numeric(18,4)")
EXPECTED_TABLES = {
    "VT_CW_SYSTEM": [
        ("CCS_ID", *AUTO, False, None),
        ("CCS_ENUM", None, "integer", False, None),
        ("CCS_VALUE", None, "varchar(100)", True, None),
    ],
    "VT_CW_PAYEE": [
        ("CCP_ID", *AUTO, False, None),
        ("CCP_NAME", None, "varchar(120)", False, None),
    ],
    "VT_CW_ADDRESS": [
        ("CCA_ID", *AUTO, False, None),
        ("CCA_NAME", None, "varchar(50)", False, None),
        ("CCA_RECIPIENT", None, "varchar(100)", True, None),
        ("CCA_ADDR1", None, "varchar(50)", False, None),
        ("CCA_ADDR2", None, "varchar(50)", True, None),
        ("CCA_ZIP", None, "varchar(20)", False, None),
        ("CCA_CITY", None, "varchar(50)", False, None),
        ("CCA_COUNTRY", None, "varchar(50)", True, None),
        ("CCA_ADDRESS", "VT_MEMO_REF", "blob sub_type 1 segment size 512", True, None),
    ],
    "VT_CW_ENVELOPE": [
        ("CCE_ID", *AUTO, False, None),
        ("CCE_NAME", None, "varchar(50)", False, None),
        ("CCE_WIDTH", "VT_PAPER_DIM", "integer", False, None),
        ("CCE_HEIGHT", "VT_PAPER_DIM", "integer", False, None),
        ("CCE_LANDSCAPE", "VT_BOOLEAN", "char(1)", False, "'Y'"),
    ],
    "VT_CW_ACCOUNT": [
        ("CCAC_ID", *AUTO, False, None),
        ("CCAC_NO", None, "varchar(30)", False, None),
        ("CCAC_NAME", None, "varchar(50)", False, None),
        ("CCAC_BANK_ID", None, "integer", False, None),
        ("CCAC_COUNTRY", None, "char(2)", False, None),
        ("CCAC_LAST_CHEQUE_NO", None, "varchar(20)", True, None),
        ("CCAC_LAST_ISSUED", "VT_TRAN_DATETIME_REF", "timestamp", True, None),
        ("CCAC_PRINTER_OFFSET_X", None, "integer", True, None),
        ("CCAC_PRINTER_OFFSET_Y", None, "integer", True, None),
        ("CCAC_DEPOSIT", *CUR, False, "0"),
        ("CCAC_COMMITTED_AMOUNT", *CUR, False, "0"),
        ("CCAC_CLEARED_AMOUNT", *CUR, False, "0"),
        ("CCAC_WITHDRAWAL", *CUR, False, "0"),
        ("CCAC_CURRENCY", None, "varchar(3)", True, None),
        ("CCAC_SHIFT_AC_PAYEE", None, "integer", False, "0"),
        ("CCAC_PRINTER_WIDTH_EXT", None, "integer", True, None),
        ("CCAC_CHEQUE_VERSION", None, "smallint", True, "0"),
        ("CCAC_IFSC", None, "varchar(11)", True, None),
        ("CCAC_MICR", None, "varchar(9)", True, None),
        ("CCAC_SHORT_AC_NO", None, "varchar(6)", True, None),
        ("CCAC_TRAN_CODE", None, "varchar(2)", True, None),
        ("CCAC_PPS_THRESHOLD", *CUR, False, "50000"),
    ],
    "VT_CW_TRANSACTION": [
        ("CCT_ID", *AUTO, False, None),
        ("CCT_ACCOUNT", *AUTO, False, None),
        ("CCT_PAYEE", None, "varchar(120)", True, None),
        ("CCT_AMOUNT", *CUR, False, "0"),
        ("CCT_DATE", "VT_TRAN_DATE_REF", "date", True, None),
        ("CCT_CHEQUE_NO", None, "varchar(20)", False, None),
        ("CCT_AC_PAYEE_ONLY", "VT_BOOLEAN", "char(1)", False, "'N'"),
        ("CCT_CLEARING_DATE", "VT_TRAN_DATE_REF", "date", True, None),
        ("CCT_VOIDED", "VT_BOOLEAN", "char(1)", False, "'N'"),
        ("CCT_ISSUE_DATE", "VT_TRAN_DATE", "date", False, "CURRENT_DATE"),
        ("CCT_TRAN_DATE", "VT_TRAN_DATETIME", "timestamp", False, "CURRENT_TIMESTAMP"),
        ("CCT_REMARK", None, "varchar(100)", True, None),
        ("CCT_PLACE", None, "varchar(20)", True, None),
        ("CCT_CURRENCY", None, "varchar(3)", True, None),
        ("CCT_CROSSING_OPTION", None, "smallint", False, "0"),
        ("CCT_WORDING", "VT_MEMO_REF", "blob sub_type 1 segment size 512", True, None),
        ("CCT_LANGUAGE", None, "smallint", False, "0"),
        ("CCT_WORDING_DIRECTION", None, "smallint", False, "0"),
        ("CCT_PRINT_COUNT", None, "smallint", False, "0"),
        ("CCT_PPS_EXPORTED", "VT_TRAN_DATETIME_REF", "timestamp", True, None),
    ],
    "VT_CW_CHEQUE_BOOK": [
        ("CCB_ID", *AUTO, False, None),
        ("CCB_ACCOUNT", *AUTO, False, None),
        ("CCB_FIRST_LEAF", None, "varchar(6)", False, None),
        ("CCB_LAST_LEAF", None, "varchar(6)", False, None),
        ("CCB_RECEIVED", "VT_TRAN_DATE", "date", False, "CURRENT_DATE"),
        ("CCB_USED_LEAVES", None, "integer", False, "0"),
    ],
}

# domain: (type, nullable, effective default, check source or None)
EXPECTED_DOMAINS = {
    "VT_AUTO_GEN_NO": ("decimal(18)", False, None, None),
    "VT_PAPER_DIM": ("integer", False, None, None),
    "VT_BOOLEAN": ("char(1)", False, "'N'", "CHECK (VALUE IN ('Y', 'N'))"),
    "VT_CURRENCY": ("numeric(18,4)", False, "0", None),
    "VT_TRAN_DATE": ("date", False, "CURRENT_DATE", None),
    "VT_TRAN_DATE_REF": ("date", True, None, None),
    "VT_TRAN_DATETIME": ("timestamp", False, "CURRENT_TIMESTAMP", None),
    "VT_TRAN_DATETIME_REF": ("timestamp", True, None, None),
    "VT_MEMO_REF": ("blob sub_type 1 segment size 512", True, None, None),
}

# (table, constraint, kind, columns, for a foreign key: (referenced constraint, delete rule))
EXPECTED_CONSTRAINTS = {
    ("VT_CW_SYSTEM", "PK_VT_CW_SYSTEM", "PRIMARY KEY", ("CCS_ENUM",), None),
    ("VT_CW_SYSTEM", "UK_CCS_CCS_ID", "UNIQUE", ("CCS_ID",), None),
    ("VT_CW_PAYEE", "PK_VT_CW_PAYEE", "PRIMARY KEY", ("CCP_NAME",), None),
    ("VT_CW_PAYEE", "UK_CCP_CCP_ID", "UNIQUE", ("CCP_ID",), None),
    ("VT_CW_ADDRESS", "PK_VT_CW_ADDRESS", "PRIMARY KEY", ("CCA_NAME",), None),
    ("VT_CW_ADDRESS", "UK_CCA_CCA_ID", "UNIQUE", ("CCA_ID",), None),
    ("VT_CW_ENVELOPE", "PK_VT_CW_ENVELOPE", "PRIMARY KEY", ("CCE_NAME",), None),
    ("VT_CW_ENVELOPE", "UK_CCE_CCE_ID", "UNIQUE", ("CCE_ID",), None),
    ("VT_CW_ACCOUNT", "PK_VT_CW_ACCOUNT", "PRIMARY KEY", ("CCAC_NO", "CCAC_COUNTRY"), None),
    ("VT_CW_ACCOUNT", "UK_CCAC_CCAC_ID", "UNIQUE", ("CCAC_ID",), None),
    ("VT_CW_TRANSACTION", "UK_CCT_CCT_ID", "UNIQUE", ("CCT_ID",), None),
    ("VT_CW_TRANSACTION", "FK_CCT_CCAC_ID", "FOREIGN KEY", ("CCT_ACCOUNT",),
     ("UK_CCAC_CCAC_ID", "CASCADE")),
    ("VT_CW_ACCOUNT", "CK_CCAC_IFSC", "CHECK", (), None),
    ("VT_CW_ACCOUNT", "CK_CCAC_MICR", "CHECK", (), None),
    ("VT_CW_ACCOUNT", "CK_CCAC_SHORT_AC_NO", "CHECK", (), None),
    ("VT_CW_ACCOUNT", "CK_CCAC_TRAN_CODE", "CHECK", (), None),
    ("VT_CW_ACCOUNT", "CK_CCAC_PPS_THRESHOLD", "CHECK", (), None),
    ("VT_CW_TRANSACTION", "CK_CCT_PRINT_COUNT", "CHECK", (), None),
    ("VT_CW_CHEQUE_BOOK", "PK_VT_CW_CHEQUE_BOOK", "PRIMARY KEY", ("CCB_ACCOUNT", "CCB_FIRST_LEAF"), None),
    ("VT_CW_CHEQUE_BOOK", "UK_CCB_CCB_ID", "UNIQUE", ("CCB_ID",), None),
    ("VT_CW_CHEQUE_BOOK", "FK_CCB_CCAC_ID", "FOREIGN KEY", ("CCB_ACCOUNT",),
     ("UK_CCAC_CCAC_ID", "CASCADE")),
    ("VT_CW_CHEQUE_BOOK", "CK_CCB_LEAVES", "CHECK", (), None),
}

# Indices beyond those of the constraints: (table, unique, descending, columns or expression)
EXPECTED_INDICES = {
    "IX_CCT_ACCOUNT_CHEQUE_NO": ("VT_CW_TRANSACTION", False, False, ("CCT_ACCOUNT", "CCT_CHEQUE_NO")),
    "UX_CCT_ACCOUNT_CHEQUE_NO": ("VT_CW_TRANSACTION", True, False,
                                 "(IIF(CCT_CHEQUE_NO IN ('DEPOSIT', 'WITHDRAWAL'), NULL,"
                                 " CCT_ACCOUNT || '/' || UPPER(CCT_CHEQUE_NO)))"),
    "IX_CCT_ACCOUNT_ID": ("VT_CW_TRANSACTION", False, True, ("CCT_ACCOUNT", "CCT_ID")),
    "IX_CCB_ACCOUNT_FIRST_LEAF": ("VT_CW_CHEQUE_BOOK", False, True, ("CCB_ACCOUNT", "CCB_FIRST_LEAF")),
    "IX_CCB_ACCOUNT_ROOM": ("VT_CW_CHEQUE_BOOK", False, False,
                            "(IIF(CCB_USED_LEAVES <= CAST(CCB_LAST_LEAF AS INTEGER) -"
                            " CAST(CCB_FIRST_LEAF AS INTEGER), CCB_ACCOUNT, NULL))"),
}

GENERATORS = ["VT_CW_SYSTEM_GEN", "VT_CW_PAYEE_GEN", "VT_CW_ADDRESS_GEN",
              "VT_CW_ENVELOPE_GEN", "VT_CW_ACCOUNT_GEN", "VT_CW_TRANSACTION_GEN",
              "VT_CW_CHEQUE_BOOK_GEN"]

# trigger: (table, type code, position); 1 before insert, 2 after insert, 3 before update,
# 4 after update, 6 after delete, 17 before insert or update
EXPECTED_TRIGGERS = {
    "VT_CW_SYSTEM_BI": ("VT_CW_SYSTEM", 1, 0),
    "VT_CW_PAYEE_BI": ("VT_CW_PAYEE", 1, 0),
    "VT_CW_ADDRESS_BI": ("VT_CW_ADDRESS", 1, 0),
    "VT_CW_ENVELOPE_BI": ("VT_CW_ENVELOPE", 1, 0),
    "VT_CW_ACCOUNT_BI": ("VT_CW_ACCOUNT", 1, 0),
    "VT_CW_TRANSACTION_BI": ("VT_CW_TRANSACTION", 1, 0),
    "VT_CW_TRANSACTION_UK_BI": ("VT_CW_TRANSACTION", 1, 0),
    "VT_CW_TRANSACTION_UK_BU": ("VT_CW_TRANSACTION", 3, 0),
    "VT_CW_TRANSACTION_AI": ("VT_CW_TRANSACTION", 2, 0),
    "VT_CW_TRANSACTION_AU": ("VT_CW_TRANSACTION", 4, 0),
    "VT_CW_TRANSACTION_AD": ("VT_CW_TRANSACTION", 6, 0),
    "VT_CW_TRANSACTION_EXPORTED_BU": ("VT_CW_TRANSACTION", 3, 1),
    "VT_CW_CHEQUE_BOOK_BI": ("VT_CW_CHEQUE_BOOK", 1, 0),
    "VT_CW_CHEQUE_BOOK_BIU": ("VT_CW_CHEQUE_BOOK", 17, 1),
}

EXPECTED_EXCEPTIONS = {
    "EXC_CW_TRANSACTION_UK": "EXC0001: Cheque No has already existed.",
    "EXC_CW_CHEQUE_BOOK_OVERLAP":
        "EXC0002: The leaves of the cheque book overlap another book of the account.",
    "EXC_CW_TRANSACTION_EXPORTED": "EXC0003: The cheque has been reported for Positive Pay;"
                                   " its number, payee and amount cannot change.",
}

EXPECTED_PROCEDURES = ["VT_CW_ACCOUNT_LAST_CHEQUE", "VT_CW_TRANSACTION_POST"]

# key: (value, version that inserts it); in insert order, so a new file's CCS_ID is 1, 2, ...
SEED_SYSTEM = [
    (1, "21", 1), (10001, "1", 2), (10002, "0", 3), (10003, "0", 4), (10004, "0", 4),
    (90001, LOADED_AT, 5), (10005, "**", 5), (10006, "**", 5), (10007, "**", 5),
    (10008, "**", 5), (10009, "**", 5), (10010, "**", 5), (10011, "0", 6),
    (10012, "0", 12), (10013, "Arial", 12), (10014, "0", 12), (10015, "0", 12),
    (10016, "0", 13), (90002, "", 13), (10017, "dd/mm/yyyy", 14), (10018, "0", 16),
    (10019, "0", 18), (10020, "0", 20),
]

SEED_ENVELOPES = [
    (1, "Envelope 241 mm x 114 mm", 241, 114),
    (2, "Envelope #10 (241 mm x 105 mm)", 241, 105),
    (3, "Envelope DL (220 mm x 110 mm)", 220, 110),
    (4, "Envelope C5 (229 mm x 162 mm)", 229, 162),
    (5, "Envelope B5 (250 mm x 176 mm)", 250, 176),
    (6, "Envelope Monarch (190 mm x 98 mm)", 190, 98),
]


class CheckError(Exception):
    pass


failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
        print("  FAIL:", what)
    return cond


# ---------------------------------------------------------------------------------------
# Catalogue parsing


class Entry:
    def __init__(self, number, version, sql, line):
        self.number, self.version, self.sql, self.line = number, version, sql, line

    @property
    def is_marker(self):
        return self.sql == MARKER

    @property
    def is_ddl(self):
        code = "\n".join(l for l in self.sql.splitlines() if not l.lstrip().startswith("--"))
        return code.split(None, 1)[0].upper() in ("CREATE", "ALTER", "DROP", "RECREATE")


ENTRY_RE = re.compile(r"^--@ version (\d+)\s*$")


def parse_catalogue(path):
    entries, current = [], None
    for lineno, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        m = ENTRY_RE.match(line)
        if m:
            if current:
                entries.append(current)
            current = [int(m.group(1)), [], lineno]
        elif line.startswith("--@"):
            raise CheckError(f"line {lineno}: malformed entry header: {line!r}")
        elif current is None:
            if line.strip():
                raise CheckError(f"line {lineno}: text before the first entry")
        else:
            current[1].append(line)
    if current:
        entries.append(current)
    return [Entry(i + 1, v, "\n".join(lines).strip(), ln)
            for i, (v, lines, ln) in enumerate(entries)]


def check_shape(entries):
    print(f"Catalogue: {len(entries)} entries")
    check(len(entries) == ENTRIES, f"{ENTRIES} entries expected, found {len(entries)}")
    versions = [e.version for e in entries]
    check(versions == EXPECTED_VERSIONS[: len(versions)] and len(versions) == ENTRIES,
          "entry versions differ from the expected sequence")
    check(versions == sorted(versions), "versions are not in ascending order")
    for e in entries:
        code = [l for l in e.sql.splitlines() if l.strip() and not l.lstrip().startswith("--")]
        check(bool(code), f"entry {e.number} holds no statement")
        if e.is_marker:
            continue
        check(MARKER not in e.sql.lower(), f"entry {e.number} embeds a commit marker")
        check(not e.sql.rstrip().endswith(";"), f"entry {e.number} ends with ';'")
        check(not re.match(r"\s*commit\b", "\n".join(code), re.I),
              f"entry {e.number} is a commit that is not the exact marker")
    for a, b in zip(entries, entries[1:]):
        check(not (a.is_marker and b.is_marker), f"entries {a.number} and {b.number}: two markers")
    for v in range(0, LATEST):
        first = next(e for e in entries if e.version > v)
        check(not first.is_marker, f"a run from version {v} would open with a marker")
    params = [e.number for e in entries if ":LOADED_AT" in e.sql]
    check(params == [27], f":LOADED_AT expected in entry 27 only, found in {params}")


# ---------------------------------------------------------------------------------------
# isql


class Engine:
    def __init__(self, isql, root):
        self.isql, self.root = isql, root
        lock = root / "lock"
        lock.mkdir(parents=True, exist_ok=True)
        self.env = dict(os.environ, FIREBIRD_LOCK=str(lock))
        self.count = 0

    def run(self, script, expect_ok=True):
        self.count += 1
        path = self.root / f"script{self.count:04d}.sql"
        path.write_text(script, encoding="utf-8")
        p = subprocess.run([self.isql, "-q", "-ch", "UTF8", "-i", str(path)], env=self.env,
                           capture_output=True, text=True, encoding="utf-8")
        if expect_ok and (p.returncode != 0 or p.stderr.strip()):
            raise CheckError(f"isql failed on {path}:\n{p.stderr.strip()}")
        return p

    @staticmethod
    def connect(db, create=False):
        if create:
            return (f"CREATE DATABASE '{db}' PAGE_SIZE 8192 USER '{USER}' PASSWORD '{PASSWORD}'"
                    " DEFAULT CHARACTER SET UTF8 COLLATION UNICODE_CI;\n")
        return f"CONNECT '{db}' USER '{USER}' PASSWORD '{PASSWORD}';\n"

    def query(self, db, queries):
        """queries: {name: select}; returns {name: [row dict]} (list mode output)."""
        parts = [self.connect(db), "SET LIST ON;\n"]
        for name, sql in queries.items():
            parts.append(f"SELECT '{name}' AS Q__MARK FROM RDB$DATABASE;\n{sql};\n")
        return parse_list(self.run("".join(parts)).stdout)


def run_entries(engine, db, entries, create, policy):
    """One run as the program does it: one transaction, commit retaining at the markers
    and as the policy says, commit at the end."""
    lines = [engine.connect(db, create), "SET BAIL ON;\nSET AUTODDL OFF;\nSET TERM ^ ;\n"]
    starts = []
    pending_ddl = False
    for e in entries:
        if e.is_marker:
            lines.append("COMMIT RETAIN^\n")
            pending_ddl = False
            continue
        if policy == "before-dml" and pending_ddl and not e.is_ddl:
            lines.append("COMMIT RETAIN^\n")
            pending_ddl = False
        sql = e.sql.replace(":LOADED_AT", "'" + LOADED_AT + "'")
        starts.append((sum(l.count("\n") for l in lines) + 1, e))
        lines.append(sql + "\n^\n")
        pending_ddl = pending_ddl or e.is_ddl
        if policy == "after-each" or (e.is_ddl and policy == "after-ddl"):
            lines.append("COMMIT RETAIN^\n")
    lines.append("COMMIT^\nSET TERM ; ^\n")
    p = engine.run("".join(lines), expect_ok=False)
    if p.returncode != 0 or p.stderr.strip():
        m = re.search(r"At line (\d+) in file", p.stderr)
        failed = None
        if m:
            at = int(m.group(1))
            failed = max((s for s in starts if s[0] <= at), key=lambda s: s[0], default=None)
        where = f"entry {failed[1].number} (version {failed[1].version})" if failed else "?"
        raise CheckError(f"run failed at {where}:\n{p.stderr.strip()}")


# ---------------------------------------------------------------------------------------
# Schema read-back


def type_text(r):
    t, sub = int(r["FTYPE"]), int(r["FSUB"] or 0)
    prec, scale = int(r["FPREC"] or 0), -int(r["FSCALE"] or 0)
    if t in (7, 8, 16) and sub in (1, 2):
        kind = "numeric" if sub == 1 else "decimal"
        return f"{kind}({prec},{scale})" if scale else f"{kind}({prec})"
    simple = {7: "smallint", 8: "integer", 16: "bigint", 12: "date", 13: "time",
              35: "timestamp", 10: "float", 27: "double precision"}
    if t in simple:
        return simple[t]
    if t == 14:
        return f"char({r['FCHARS']})"
    if t == 37:
        return f"varchar({r['FCHARS']})"
    if t == 261:
        return f"blob sub_type {sub} segment size {r['FSEG']}"
    return f"type {t}"


def default_text(src):
    if src is None:
        return None
    s = re.sub(r"^\s*DEFAULT\s+", "", src.strip(), flags=re.I).strip()
    return None if s.upper() == "NULL" else s


SCHEMA_QUERIES = {
    "relations": """SELECT TRIM(RDB$RELATION_NAME) AS NAME,
        IIF(RDB$VIEW_BLR IS NULL, 'table', 'view') AS KIND
        FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1""",
    "columns": """SELECT TRIM(RF.RDB$RELATION_NAME) AS TBL, TRIM(RF.RDB$FIELD_NAME) AS COL,
        RF.RDB$FIELD_POSITION AS POS, TRIM(RF.RDB$FIELD_SOURCE) AS SRC,
        F.RDB$FIELD_TYPE AS FTYPE, F.RDB$FIELD_SUB_TYPE AS FSUB, F.RDB$FIELD_PRECISION AS FPREC,
        F.RDB$FIELD_SCALE AS FSCALE, F.RDB$CHARACTER_LENGTH AS FCHARS,
        F.RDB$SEGMENT_LENGTH AS FSEG, COALESCE(RF.RDB$NULL_FLAG, 0) AS RNN,
        COALESCE(F.RDB$NULL_FLAG, 0) AS DNN,
        CAST(RF.RDB$DEFAULT_SOURCE AS VARCHAR(200)) AS RDEF,
        CAST(F.RDB$DEFAULT_SOURCE AS VARCHAR(200)) AS DDEF,
        TRIM(CS.RDB$CHARACTER_SET_NAME) AS CSET, TRIM(CO.RDB$COLLATION_NAME) AS COLL
        FROM RDB$RELATION_FIELDS RF
        JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME
        JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE
        LEFT JOIN RDB$CHARACTER_SETS CS ON CS.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID
        LEFT JOIN RDB$COLLATIONS CO ON CO.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID
            AND CO.RDB$COLLATION_ID = COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID, 0)
        WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0
        ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION""",
    "domains": """SELECT TRIM(F.RDB$FIELD_NAME) AS NAME, F.RDB$FIELD_TYPE AS FTYPE,
        F.RDB$FIELD_SUB_TYPE AS FSUB, F.RDB$FIELD_PRECISION AS FPREC,
        F.RDB$FIELD_SCALE AS FSCALE, F.RDB$CHARACTER_LENGTH AS FCHARS,
        F.RDB$SEGMENT_LENGTH AS FSEG, COALESCE(F.RDB$NULL_FLAG, 0) AS DNN,
        CAST(F.RDB$DEFAULT_SOURCE AS VARCHAR(200)) AS DDEF,
        CAST(F.RDB$VALIDATION_SOURCE AS VARCHAR(200)) AS DCHECK
        FROM RDB$FIELDS F
        WHERE COALESCE(F.RDB$SYSTEM_FLAG, 0) = 0 AND F.RDB$FIELD_NAME NOT STARTING WITH 'RDB$'
        ORDER BY 1""",
    "constraints": """SELECT TRIM(RC.RDB$RELATION_NAME) AS TBL,
        TRIM(RC.RDB$CONSTRAINT_NAME) AS CNAME, TRIM(RC.RDB$CONSTRAINT_TYPE) AS CTYPE,
        TRIM(RC.RDB$INDEX_NAME) AS IDX, TRIM(REF.RDB$CONST_NAME_UQ) AS UQ,
        TRIM(REF.RDB$DELETE_RULE) AS DRULE, TRIM(REF.RDB$UPDATE_RULE) AS URULE
        FROM RDB$RELATION_CONSTRAINTS RC
        JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RC.RDB$RELATION_NAME
        LEFT JOIN RDB$REF_CONSTRAINTS REF ON REF.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME
        WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND RC.RDB$CONSTRAINT_TYPE <> 'NOT NULL'
        ORDER BY 1, 2""",
    "segments": """SELECT TRIM(S.RDB$INDEX_NAME) AS IDX, TRIM(S.RDB$FIELD_NAME) AS FLD,
        S.RDB$FIELD_POSITION AS POS FROM RDB$INDEX_SEGMENTS S
        JOIN RDB$INDICES I ON I.RDB$INDEX_NAME = S.RDB$INDEX_NAME
        WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1, 3""",
    "indices": """SELECT TRIM(RDB$INDEX_NAME) AS IDX, TRIM(RDB$RELATION_NAME) AS TBL,
        COALESCE(RDB$UNIQUE_FLAG, 0) AS UNIQ, COALESCE(RDB$INDEX_INACTIVE, 0) AS INACTIVE,
        COALESCE(RDB$INDEX_TYPE, 0) AS DESCENDING,
        CAST(RDB$EXPRESSION_SOURCE AS VARCHAR(300)) AS EXPR
        FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1""",
    "generators": """SELECT TRIM(RDB$GENERATOR_NAME) AS NAME, RDB$INITIAL_VALUE AS INITIAL,
        RDB$GENERATOR_INCREMENT AS STEP FROM RDB$GENERATORS
        WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1""",
    "triggers": """SELECT TRIM(RDB$TRIGGER_NAME) AS NAME, TRIM(RDB$RELATION_NAME) AS TBL,
        RDB$TRIGGER_TYPE AS TTYPE, RDB$TRIGGER_SEQUENCE AS POS,
        COALESCE(RDB$TRIGGER_INACTIVE, 0) AS INACTIVE,
        HASH(RDB$TRIGGER_SOURCE) AS SRCHASH
        FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1""",
    "exceptions": """SELECT TRIM(RDB$EXCEPTION_NAME) AS NAME, RDB$MESSAGE AS MSG
        FROM RDB$EXCEPTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1""",
    "procedures": """SELECT TRIM(RDB$PROCEDURE_NAME) AS NAME FROM RDB$PROCEDURES
        WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1""",
}


def read_schema(engine, db):
    return engine.query(db, SCHEMA_QUERIES)


def check_schema(s, label):
    print(f"  schema of {label}")
    tables = {r["NAME"]: r["KIND"] for r in s.get("relations", [])}
    check(tables == {t: "table" for t in EXPECTED_TABLES},
          f"{label}: tables {sorted(tables)}")
    for table, cols in EXPECTED_TABLES.items():
        actual = [r for r in s.get("columns", []) if r["TBL"] == table]
        check([r["COL"] for r in actual] == [c[0] for c in cols],
              f"{label}: {table} column order {[r['COL'] for r in actual]}")
        check([int(r["POS"]) for r in actual] == list(range(len(actual))),
              f"{label}: {table} column positions {[r['POS'] for r in actual]}")
        by_name = {r["COL"]: r for r in actual}
        for name, domain, typ, nullable, default in cols:
            r = by_name.get(name)
            if not check(r is not None, f"{label}: {table}.{name} missing"):
                continue
            src = r["SRC"]
            got_domain = None if src.startswith("RDB$") else src
            got = (got_domain, type_text(r), not (int(r["RNN"]) or int(r["DNN"])),
                   default_text(r["RDEF"] if r["RDEF"] is not None else r["DDEF"]))
            check(got == (domain, typ, nullable, default),
                  f"{label}: {table}.{name} is {got}, expected {(domain, typ, nullable, default)}")
            if typ.startswith(("char", "varchar", "blob")):
                check((r["CSET"], r["COLL"]) == ("UTF8", "UNICODE_CI"),
                      f"{label}: {table}.{name} character set {r['CSET']} {r['COLL']}")
    domains = {r["NAME"]: r for r in s.get("domains", [])}
    check(sorted(domains) == sorted(EXPECTED_DOMAINS), f"{label}: domains {sorted(domains)}")
    for name, (typ, nullable, default, chk) in EXPECTED_DOMAINS.items():
        r = domains.get(name)
        if r is None:
            continue
        got = (type_text(r), not int(r["DNN"]), default_text(r["DDEF"]),
               r["DCHECK"].strip() if r["DCHECK"] else None)
        check(got == (typ, nullable, default, chk), f"{label}: domain {name} is {got}")
    segs = {}
    for r in s.get("segments", []):
        segs.setdefault(r["IDX"], []).append(r["FLD"])
    got = set()
    for r in s.get("constraints", []):
        fk = (r["UQ"], r["DRULE"]) if r["CTYPE"] == "FOREIGN KEY" else None
        got.add((r["TBL"], r["CNAME"], r["CTYPE"], tuple(segs.get(r["IDX"], [])), fk))
    check(got == EXPECTED_CONSTRAINTS,
          f"{label}: constraints differ: missing {EXPECTED_CONSTRAINTS - got}, extra {got - EXPECTED_CONSTRAINTS}")
    idx = {r["IDX"] for r in s.get("indices", [])}
    cidx = {r["IDX"] for r in s.get("constraints", []) if r["IDX"]}
    check(idx == cidx | set(EXPECTED_INDICES),
          f"{label}: indices {sorted(idx)} differ from constraint indices {sorted(cidx)} and"
          f" {sorted(EXPECTED_INDICES)}")
    for r in s.get("indices", []):
        if r["IDX"] in EXPECTED_INDICES:
            got = (r["TBL"], r["UNIQ"] == "1", r["DESCENDING"] == "1",
                   " ".join(r["EXPR"].split()) if r["EXPR"] else tuple(segs.get(r["IDX"], [])))
            check(got == EXPECTED_INDICES[r["IDX"]], f"{label}: index {r['IDX']} is {got}")
    check(all(r["INACTIVE"] == "0" for r in s.get("indices", [])), f"{label}: an inactive index")
    gens = {r["NAME"]: (r["INITIAL"], r["STEP"]) for r in s.get("generators", [])}
    check(gens == {g: ("0", "1") for g in GENERATORS}, f"{label}: generators {gens}")
    trig = {r["NAME"]: (r["TBL"], int(r["TTYPE"]), int(r["POS"])) for r in s.get("triggers", [])}
    check(trig == EXPECTED_TRIGGERS, f"{label}: triggers {trig}")
    check(all(r["INACTIVE"] == "0" for r in s.get("triggers", [])), f"{label}: an inactive trigger")
    exc = {r["NAME"]: r["MSG"] for r in s.get("exceptions", [])}
    check(exc == EXPECTED_EXCEPTIONS, f"{label}: exceptions {exc}")
    procs = [r["NAME"] for r in s.get("procedures", [])]
    check(procs == EXPECTED_PROCEDURES, f"{label}: procedures {procs}")


def print_schema(s):
    """The final schema as the engine reports it, one line per column."""
    for table in EXPECTED_TABLES:
        print(f"    {table}")
        for r in (r for r in s["columns"] if r["TBL"] == table):
            dom = "" if r["SRC"].startswith("RDB$") else r["SRC"] + " "
            null = "not null" if int(r["RNN"]) or int(r["DNN"]) else "null"
            dflt = default_text(r["RDEF"] if r["RDEF"] is not None else r["DDEF"])
            print(f"      {r['POS']:>2} {r['COL']:<24} {dom}{type_text(r)} {null}"
                  + (f" default {dflt}" if dflt else ""))
    segs = {}
    for r in s["segments"]:
        segs.setdefault(r["IDX"], []).append(r["FLD"])
    for r in s["constraints"]:
        extra = f" -> {r['UQ']} on delete {r['DRULE']}" if r["UQ"] else ""
        print(f"    {r['CTYPE']:<11} {r['CNAME']:<20} {r['TBL']}({', '.join(segs.get(r['IDX'], []))}){extra}")
    for r in s["indices"]:
        if r["IDX"] in EXPECTED_INDICES:
            kind = ("unique " if r["UNIQ"] == "1" else "") + ("descending " if r["DESCENDING"] == "1" else "")
            what = " ".join(r["EXPR"].split()) if r["EXPR"] else "(" + ", ".join(segs[r["IDX"]]) + ")"
            print(f"    {kind}index {r['IDX']} {r['TBL']} {what}")
    print("    generators: " + ", ".join(f"{r['NAME']} start {r['INITIAL']} step {r['STEP']}"
                                          for r in s["generators"]))
    kinds = {1: "before insert", 2: "after insert", 3: "before update", 4: "after update",
             6: "after delete", 17: "before insert or update"}
    for r in s["triggers"]:
        print(f"    trigger {r['NAME']:<24} {r['TBL']} {kinds.get(int(r['TTYPE']))}"
              f" position {r['POS']} {'active' if r['INACTIVE'] == '0' else 'inactive'}")
    for r in s["exceptions"]:
        print(f"    exception {r['NAME']}: {r['MSG']}")
    print("    procedures: " + ", ".join(r["NAME"] for r in s["procedures"]))


# ---------------------------------------------------------------------------------------
# Seed rows and upgraded rows

ROW_QUERIES = {
    "system": "SELECT CCS_ID AS ID, CCS_ENUM AS K, '[' || CCS_VALUE || ']' AS V"
              " FROM VT_CW_SYSTEM ORDER BY CCS_ENUM",
    "envelopes": "SELECT CCE_ID AS ID, CCE_NAME AS NAME, CCE_WIDTH AS W, CCE_HEIGHT AS H,"
                 " CCE_LANDSCAPE AS L FROM VT_CW_ENVELOPE ORDER BY CCE_ID",
    "gens": "SELECT " + ", ".join(f"GEN_ID({g}, 0) AS {g}" for g in GENERATORS)
            + " FROM RDB$DATABASE",
}


def check_seed(engine, db, label, upgraded_from=None):
    rows = engine.query(db, ROW_QUERIES)
    got = {int(r["K"]): r["V"][1:-1] if r["V"] is not None else None for r in rows["system"]}
    want = {k: v for k, v, _ in SEED_SYSTEM}
    check(got == want, f"{label}: VT_CW_SYSTEM rows {got}")
    if upgraded_from is None:
        ids = [(int(r["K"]), int(r["ID"])) for r in rows["system"]]
        order = {k: i + 1 for i, (k, _, _) in enumerate(SEED_SYSTEM)}
        check(all(order[k] == i for k, i in ids), f"{label}: CCS_ID values {ids}")
        g = rows["gens"][0]
        check(g == {"VT_CW_SYSTEM_GEN": str(len(SEED_SYSTEM)), "VT_CW_PAYEE_GEN": "0",
                    "VT_CW_ADDRESS_GEN": "0", "VT_CW_ENVELOPE_GEN": "6",
                    "VT_CW_ACCOUNT_GEN": "0", "VT_CW_TRANSACTION_GEN": "0",
                    "VT_CW_CHEQUE_BOOK_GEN": "0"},
              f"{label}: generator values {g}")
    env = [(int(r["ID"]), r["NAME"], int(r["W"]), int(r["H"]), r["L"]) for r in rows["envelopes"]]
    if upgraded_from is None:
        print("    VT_CW_SYSTEM (CCS_ID, key, value): " + "; ".join(
            f"{r['ID']} {r['K']} {r['V']}" for r in rows["system"]))
        print("    VT_CW_ENVELOPE: " + "; ".join(f"{e[0]} {e[1]} {e[2]}x{e[3]} {e[4]}" for e in env))
        print("    generator values: " + ", ".join(f"{k} {v}" for k, v in rows["gens"][0].items()))
    check(env == [e + ("Y",) for e in SEED_ENVELOPES], f"{label}: envelopes {env}")


PAYEE_100 = "P" * 90 + "ayee Ltd.."  # the widest name a version 1..7 file can hold
PAYEE_MIXED = "Acme Traders (Mumbai) Pvt. Ltd."


def seed_rows(n):
    """Rows a file at version n might hold, written with the columns of that version."""
    s = [f"UPDATE VT_CW_SYSTEM SET CCS_VALUE = '{n}' WHERE CCS_ENUM = 1"]
    s += [f"INSERT INTO VT_CW_PAYEE (CCP_NAME) VALUES ('{PAYEE_MIXED}')",
          f"INSERT INTO VT_CW_PAYEE (CCP_NAME) VALUES ('{PAYEE_100}')"]
    if n >= 2:
        s.append("INSERT INTO VT_CW_ADDRESS (CCA_NAME, CCA_ADDR1, CCA_ZIP, CCA_CITY)"
                 " VALUES ('Head office', '1 MG Road', '560001', 'Bengaluru')")
    if n >= 7:
        dep, wdr = ("CCAC_OPENING_BALANCE", "CCAC_ADJUSTMENT_AMOUNT") if n < 15 \
            else ("CCAC_DEPOSIT", "CCAC_WITHDRAWAL")
        s.append("INSERT INTO VT_CW_ACCOUNT (CCAC_NO, CCAC_NAME, CCAC_BANK_ID, CCAC_COUNTRY,"
                 f" {dep}, {wdr}) VALUES ('50100012345678', 'Current', 3, 'IN', 1000, 25)")
        cross = ", CCT_CROSSING_OPTION" if n >= 10 else ""
        for no, only, amount, c in (("000001", "N", 100, 2), ("000002", "Y", 50, 0)):
            cv = f", {c}" if n >= 10 else ""
            s.append("INSERT INTO VT_CW_TRANSACTION (CCT_ACCOUNT, CCT_PAYEE, CCT_AMOUNT,"
                     f" CCT_CHEQUE_NO, CCT_AC_PAYEE_ONLY, CCT_TRAN_DATE{cross}) VALUES"
                     f" (1, '{PAYEE_100}', {amount}, '{no}', '{only}',"
                     f" TIMESTAMP '2024-03-0{no[-1]} 09:30:00'{cv})")
    if n >= 15:
        # What the triggers before version 21 got wrong: a cheque that cleared before it was
        # deleted left its amount committed and took it off the cleared amount; a voided one
        # counts as committed.
        s += ["INSERT INTO VT_CW_TRANSACTION (CCT_ACCOUNT, CCT_AMOUNT, CCT_CHEQUE_NO,"
              " CCT_CLEARING_DATE) VALUES (1, 70, '000003', DATE '2024-03-05')",
              "DELETE FROM VT_CW_TRANSACTION WHERE CCT_CHEQUE_NO = '000003'",
              "INSERT INTO VT_CW_TRANSACTION (CCT_ACCOUNT, CCT_AMOUNT, CCT_CHEQUE_NO, CCT_VOIDED,"
              " CCT_TRAN_DATE) VALUES (1, 40, '000004', 'Y', TIMESTAMP '2024-03-04 09:30:00')"]
    if 7 <= n < 15:
        # the early triggers: committed amount follows insert, update and delete
        s += ["INSERT INTO VT_CW_TRANSACTION (CCT_ACCOUNT, CCT_AMOUNT, CCT_CHEQUE_NO)"
              " VALUES (1, 30, '000003')",
              "UPDATE VT_CW_TRANSACTION SET CCT_AMOUNT = 40 WHERE CCT_CHEQUE_NO = '000003'",
              "DELETE FROM VT_CW_TRANSACTION WHERE CCT_CHEQUE_NO = '000003'"]
    return s


def check_early_triggers(engine, db):
    """On a file at version 7, before any upgrade."""
    r = engine.query(db, {"a": "SELECT CCAC_COMMITTED_AMOUNT AS C, CCAC_OPENING_BALANCE AS D,"
                               " '[' || CCAC_LAST_CHEQUE_NO || ']' AS LAST, CCAC_LAST_ISSUED AS ISSUED"
                               " FROM VT_CW_ACCOUNT"})["a"]
    print(f"  early triggers at version 7 after insert 30, update to 40, delete: {r}")
    check(r == [{"C": "150.0000", "D": "1000.0000", "LAST": "[000002" + " " * 14 + "]",
                 "ISSUED": "2024-03-02 09:30:00.0000"}], f"early triggers: {r}")


def check_upgraded_rows(engine, db, n):
    q = {"payees": "SELECT CCP_ID AS ID, CCP_NAME AS NAME FROM VT_CW_PAYEE ORDER BY CCP_ID"}
    if n >= 2:
        q["addr"] = "SELECT CCA_ID AS ID, CCA_NAME AS NAME, CCA_ADDRESS AS MEMO FROM VT_CW_ADDRESS"
    if n >= 7:
        q["acc"] = ("SELECT CCAC_DEPOSIT AS D, CCAC_WITHDRAWAL AS W, CCAC_COMMITTED_AMOUNT AS C,"
                    " CCAC_CLEARED_AMOUNT AS CL, '[' || CCAC_LAST_CHEQUE_NO || ']' AS LAST,"
                    " CCAC_LAST_ISSUED AS ISSUED, CCAC_SHIFT_AC_PAYEE AS SHIFT,"
                    " CCAC_CHEQUE_VERSION AS CV, CCAC_CURRENCY AS CUR, CCAC_IFSC AS IFSC,"
                    " CCAC_PPS_THRESHOLD AS PPS FROM VT_CW_ACCOUNT")
        q["tran"] = ("SELECT CCT_CHEQUE_NO AS CNO, CCT_CROSSING_OPTION AS X, CCT_LANGUAGE AS LANG,"
                     " CCT_WORDING_DIRECTION AS DIR, CCT_PAYEE AS PAYEE, CCT_PRINT_COUNT AS PRINTED,"
                     " CCT_PPS_EXPORTED AS PPS FROM VT_CW_TRANSACTION WHERE CCT_VOIDED = 'N'"
                     " ORDER BY CCT_ID")
    r = engine.query(db, q)
    check([x["NAME"] for x in r["payees"]] == [PAYEE_MIXED, PAYEE_100],
          f"from {n}: payees {r['payees']}")
    if n >= 2:
        check(r["addr"] == [{"ID": "1", "NAME": "Head office", "MEMO": None}],
              f"from {n}: addresses {r['addr']}")
    if n >= 7:
        # the last cheque loses the blanks an early delete padded it with; a voided cheque and
        # one that cleared before it was deleted no longer count
        last, issued = ("000004", "2024-03-04 09:30:00.0000") if n >= 15 else \
            ("000002", "2024-03-02 09:30:00.0000")
        want = {"D": "1000.0000", "W": "25.0000", "C": "150.0000", "CL": "0.0000",
                "LAST": f"[{last}]", "ISSUED": issued, "SHIFT": "0", "CV": "0",
                "CUR": None, "IFSC": None, "PPS": "50000.0000"}
        check(r["acc"] == [want], f"from {n}: account {r['acc']}")
        x1 = 4 if n < 16 and n < 10 else 3 if n < 16 else 2
        kept = {"LANG": "0", "DIR": "0", "PAYEE": PAYEE_100, "PRINTED": "0", "PPS": None}
        want_t = [{"CNO": "000001", "X": str(x1), **kept}, {"CNO": "000002", "X": "0", **kept}]
        check(r["tran"] == want_t, f"from {n}: transactions {r['tran']}")
    return r


# ---------------------------------------------------------------------------------------
# Trigger exercise on a new file

ACC = ("SELECT CCAC_DEPOSIT AS D, CCAC_WITHDRAWAL AS W, CCAC_COMMITTED_AMOUNT AS C,"
       " CCAC_CLEARED_AMOUNT AS CL, '[' || CCAC_LAST_CHEQUE_NO || ']' AS LAST,"
       " CCAC_LAST_ISSUED AS ISSUED FROM VT_CW_ACCOUNT WHERE CCAC_ID = 1")


def tx(no, amount, day, account=1, cid=None, cleared=None):
    idcol, idval = (", CCT_ID", f", {cid}") if cid is not None else ("", "")
    clcol, clval = (", CCT_CLEARING_DATE", f", DATE '{cleared}'") if cleared else ("", "")
    return ("INSERT INTO VT_CW_TRANSACTION (CCT_ACCOUNT, CCT_AMOUNT, CCT_CHEQUE_NO,"
            f" CCT_TRAN_DATE{idcol}{clcol}) VALUES ({account}, {amount}, '{no}',"
            f" TIMESTAMP '2024-01-{day:02d} 10:00:00'{idval}{clval})")


def row(day):
    """Rows are told apart by their transaction time (one day each), not by ID: a failed
    insert still draws a number from the generator."""
    return f"CCT_ACCOUNT = 1 AND CCT_TRAN_DATE = TIMESTAMP '2024-01-{day:02d} 10:00:00'"


def upd(day, sets):
    return f"UPDATE VT_CW_TRANSACTION SET {sets} WHERE {row(day)}"


def dele(*days):
    return "DELETE FROM VT_CW_TRANSACTION WHERE " + " OR ".join(f"({row(d)})" for d in days)


BOOK = ("INSERT INTO VT_CW_CHEQUE_BOOK (CCB_ACCOUNT, CCB_FIRST_LEAF, CCB_LAST_LEAF)"
        " VALUES (2, '{}', '{}')")
ACCOUNT_CODE = "UPDATE VT_CW_ACCOUNT SET {} = '{}' WHERE CCAC_ID = 1"

RAISED = ["EXC_CW_TRANSACTION_UK", "EXC_CW_TRANSACTION_EXPORTED", "EXC_CW_CHEQUE_BOOK_OVERLAP"]


def caught(stmt):
    """An execute block that reports which of the exceptions RAISED the statement raised, or
    whether a check constraint refused it."""
    whens = "".join(f" WHEN EXCEPTION {e} DO RAISED = '{e}';" for e in RAISED)
    return ("EXECUTE BLOCK RETURNS (RAISED VARCHAR(30)) AS BEGIN RAISED = 'no';"
            f" BEGIN {stmt};{whens} WHEN GDSCODE check_constraint DO RAISED = 'check';"
            " END SUSPEND; END")


# Accounts whose balances or last cheque differ from what their rows give, and books whose count
# of used leaves does. Deposits and withdrawals are compared beyond the account's opening
# amounts (zero in the exercise).
INVARIANT = """SELECT 'account ' || A.CCAC_ID AS BAD FROM VT_CW_ACCOUNT A WHERE
    A.CCAC_DEPOSIT <> (SELECT COALESCE(SUM(T.CCT_AMOUNT), 0) FROM VT_CW_TRANSACTION T
        WHERE T.CCT_ACCOUNT = A.CCAC_ID AND T.CCT_VOIDED = 'N' AND T.CCT_CHEQUE_NO = 'DEPOSIT')
 OR A.CCAC_WITHDRAWAL <> (SELECT COALESCE(SUM(T.CCT_AMOUNT), 0) FROM VT_CW_TRANSACTION T
        WHERE T.CCT_ACCOUNT = A.CCAC_ID AND T.CCT_VOIDED = 'N' AND T.CCT_CHEQUE_NO = 'WITHDRAWAL')
 OR A.CCAC_COMMITTED_AMOUNT <> (SELECT COALESCE(SUM(T.CCT_AMOUNT), 0) FROM VT_CW_TRANSACTION T
        WHERE T.CCT_ACCOUNT = A.CCAC_ID AND T.CCT_VOIDED = 'N'
          AND T.CCT_CHEQUE_NO NOT IN ('DEPOSIT', 'WITHDRAWAL') AND T.CCT_CLEARING_DATE IS NULL)
 OR A.CCAC_CLEARED_AMOUNT <> (SELECT COALESCE(SUM(T.CCT_AMOUNT), 0) FROM VT_CW_TRANSACTION T
        WHERE T.CCT_ACCOUNT = A.CCAC_ID AND T.CCT_VOIDED = 'N'
          AND T.CCT_CHEQUE_NO NOT IN ('DEPOSIT', 'WITHDRAWAL') AND T.CCT_CLEARING_DATE IS NOT NULL)
 OR A.CCAC_LAST_CHEQUE_NO IS DISTINCT FROM (SELECT FIRST 1 T.CCT_CHEQUE_NO FROM VT_CW_TRANSACTION T
        WHERE T.CCT_ACCOUNT = A.CCAC_ID AND T.CCT_CHEQUE_NO NOT IN ('DEPOSIT', 'WITHDRAWAL')
        ORDER BY T.CCT_ID DESC)
 OR A.CCAC_LAST_ISSUED IS DISTINCT FROM (SELECT FIRST 1 T.CCT_TRAN_DATE FROM VT_CW_TRANSACTION T
        WHERE T.CCT_ACCOUNT = A.CCAC_ID AND T.CCT_CHEQUE_NO NOT IN ('DEPOSIT', 'WITHDRAWAL')
        ORDER BY T.CCT_ID DESC)
UNION ALL
SELECT 'book ' || B.CCB_ID FROM VT_CW_CHEQUE_BOOK B WHERE B.CCB_USED_LEAVES <> (SELECT COUNT(*)
    FROM VT_CW_TRANSACTION T WHERE T.CCT_ACCOUNT = B.CCB_ACCOUNT
     AND T.CCT_CHEQUE_NO BETWEEN B.CCB_FIRST_LEAF AND B.CCB_LAST_LEAF
     AND T.CCT_CHEQUE_NO COLLATE UTF8 SIMILAR TO '[0-9]{6}')"""


def a(d, w, c, cl, last, day):
    lv = None if last is None else "[" + last + "]"
    at = None if day is None else f"2024-01-{day:02d} 10:00:00.0000"
    return {"D": f"{d}.0000", "W": f"{w}.0000", "C": f"{c}.0000", "CL": f"{cl}.0000",
            "LAST": lv, "ISSUED": at}


# (label, kind, statement(s), expected): kind 'dml' checks account 1 afterwards and every
# account against its rows, 'raise' checks which exception was raised, 'query' checks the rows
# of a select.
EXERCISE = [
    ("insert DEPOSIT 1000 with CCT_ID 0", "dml", [tx("DEPOSIT", 1000, 1, cid=0)], a(1000, 0, 0, 0, None, None)),
    ("the ID trigger replaced 0", "query", "SELECT CCT_ID AS ID FROM VT_CW_TRANSACTION", [{"ID": "1"}]),
    ("insert DEPOSIT 500 (repeat allowed)", "dml", [tx("DEPOSIT", 500, 2)], a(1500, 0, 0, 0, None, None)),
    ("insert WITHDRAWAL 200", "dml", [tx("WITHDRAWAL", 200, 3)], a(1500, 200, 0, 0, None, None)),
    ("insert WITHDRAWAL 300 (repeat allowed)", "dml", [tx("WITHDRAWAL", 300, 4)], a(1500, 500, 0, 0, None, None)),
    ("insert cheque 000101, 100", "dml", [tx("000101", 100, 5)], a(1500, 500, 100, 0, "000101", 5)),
    ("insert cheque 000102, 50", "dml", [tx("000102", 50, 6)], a(1500, 500, 150, 0, "000102", 6)),
    ("insert 000101 again on the same account", "raise", tx("000101", 7, 7), "EXC_CW_TRANSACTION_UK"),
    ("account unchanged", "dml", [], a(1500, 500, 150, 0, "000102", 6)),
    ("insert 000101 on account 2", "raise", tx("000101", 100, 7, account=2), "no"),
    ("update 000102 to 000101", "raise", upd(6, "CCT_CHEQUE_NO = '000101'"), "EXC_CW_TRANSACTION_UK"),
    ("rewrite a DEPOSIT row as DEPOSIT: no exception", "raise", upd(1, "CCT_CHEQUE_NO = 'DEPOSIT'"), "no"),
    ("case 1: DEPOSIT -> DEPOSIT, 1000 -> 1200", "dml", [upd(1, "CCT_AMOUNT = 1200")], a(1700, 500, 150, 0, "000102", 6)),
    ("case 2: DEPOSIT 500 -> WITHDRAWAL 350", "dml", [upd(2, "CCT_CHEQUE_NO = 'WITHDRAWAL', CCT_AMOUNT = 350")], a(1200, 850, 150, 0, "000102", 6)),
    ("case 3: WITHDRAWAL -> WITHDRAWAL, 200 -> 250", "dml", [upd(3, "CCT_AMOUNT = 250")], a(1200, 900, 150, 0, "000102", 6)),
    ("case 4: WITHDRAWAL 300 -> DEPOSIT 400", "dml", [upd(4, "CCT_CHEQUE_NO = 'DEPOSIT', CCT_AMOUNT = 400")], a(1600, 600, 150, 0, "000102", 6)),
    ("case 5: 000101 uncleared, 100 -> 120, own number kept", "raise", upd(5, "CCT_CHEQUE_NO = '000101', CCT_AMOUNT = 120"), "no"),
    ("after case 5", "dml", [], a(1600, 600, 170, 0, "000102", 6)),
    ("case 7: 000102 clears, 50 -> 60", "dml", [upd(6, "CCT_CLEARING_DATE = DATE '2024-02-01', CCT_AMOUNT = 60")], a(1600, 600, 120, 60, "000102", 6)),
    ("case 6: 000102 cleared, 60 -> 70", "dml", [upd(6, "CCT_AMOUNT = 70")], a(1600, 600, 120, 70, "000102", 6)),
    ("case 8: 000102 uncleared again, 70 -> 80", "dml", [upd(6, "CCT_CLEARING_DATE = NULL, CCT_AMOUNT = 80")], a(1600, 600, 200, 0, "000102", 6)),
    ("case 7 again: 000102 clears at 80", "dml", [upd(6, "CCT_CLEARING_DATE = DATE '2024-02-02'")], a(1600, 600, 120, 80, "000102", 6)),
    ("delete DEPOSIT 1200", "dml", [dele(1)], a(400, 600, 120, 80, "000102", 6)),
    ("delete WITHDRAWAL 250", "dml", [dele(3)], a(400, 350, 120, 80, "000102", 6)),
    ("insert DEPOSIT 10", "dml", [tx("DEPOSIT", 10, 9)], a(410, 350, 120, 80, "000102", 6)),
    ("delete cleared 000102: last = the newest cheque left, not the newer DEPOSIT", "dml", [dele(6)], a(410, 350, 120, 0, "000101", 5)),
    ("delete DEPOSIT 10: last untouched", "dml", [dele(9)], a(400, 350, 120, 0, "000101", 5)),
    ("insert cheque 000103 already cleared, 70", "dml", [tx("000103", 70, 10, cleared="2024-02-03")], a(400, 350, 120, 70, "000103", 10)),
    ("delete it: the balances as they were", "dml", [dele(10)], a(400, 350, 120, 0, "000101", 5)),
    ("insert cheque 000103, 5", "dml", [tx("000103", 5, 11)], a(400, 350, 125, 0, "000103", 11)),
    ("cheque 000103 -> DEPOSIT: its amount moves, the last cheque goes back", "dml", [upd(11, "CCT_CHEQUE_NO = 'DEPOSIT'")], a(405, 350, 120, 0, "000101", 5)),
    ("DEPOSIT -> cheque 000104 cleared", "dml", [upd(11, "CCT_CHEQUE_NO = '000104', CCT_CLEARING_DATE = DATE '2024-02-04'")], a(400, 350, 120, 5, "000104", 11)),
    ("cheque 000104 cleared -> WITHDRAWAL", "dml", [upd(11, "CCT_CHEQUE_NO = 'WITHDRAWAL'")], a(400, 355, 120, 0, "000101", 5)),
    ("WITHDRAWAL -> cheque 000103 uncleared", "dml", [upd(11, "CCT_CHEQUE_NO = '000103', CCT_CLEARING_DATE = NULL")], a(400, 350, 125, 0, "000103", 11)),
    ("void 000103: it counts nowhere and stays the last cheque", "dml", [upd(11, "CCT_VOIDED = 'Y'")], a(400, 350, 120, 0, "000103", 11)),
    ("a voided cheque's amount changes: nothing counts", "dml", [upd(11, "CCT_AMOUNT = 6")], a(400, 350, 120, 0, "000103", 11)),
    ("undo the void", "dml", [upd(11, "CCT_VOIDED = 'N'")], a(400, 350, 126, 0, "000103", 11)),
    ("a voided cheque cleared, then deleted", "dml", [upd(11, "CCT_VOIDED = 'Y', CCT_CLEARING_DATE = DATE '2024-02-05'"), dele(11)], a(400, 350, 120, 0, "000101", 5)),
    ("insert cheque 000105, 9, and move it to account 2", "dml", [tx("000105", 9, 12), upd(12, "CCT_ACCOUNT = 2")], a(400, 350, 120, 0, "000101", 5)),
    ("export 000101 for Positive Pay", "dml", [upd(5, "CCT_PPS_EXPORTED = TIMESTAMP '2024-01-05 18:00:00'")], a(400, 350, 120, 0, "000101", 5)),
    ("an exported cheque's amount cannot change", "raise", upd(5, "CCT_AMOUNT = 121"), "EXC_CW_TRANSACTION_EXPORTED"),
    ("nor its payee", "raise", upd(5, "CCT_PAYEE = 'Someone else'"), "EXC_CW_TRANSACTION_EXPORTED"),
    ("nor its number", "raise", upd(5, "CCT_CHEQUE_NO = '000199'"), "EXC_CW_TRANSACTION_EXPORTED"),
    ("but it can be voided", "dml", [upd(5, "CCT_VOIDED = 'Y'")], a(400, 350, 0, 0, "000101", 5)),
    ("and cleared", "raise", upd(5, "CCT_VOIDED = 'N', CCT_CLEARING_DATE = DATE '2024-02-06'"), "no"),
    ("after the clearing", "dml", [], a(400, 350, 0, 120, "000101", 5)),
    ("delete cleared 000101: no cheque left", "dml", [dele(5)], a(400, 350, 0, 0, None, None)),
    ("delete the WITHDRAWAL 350 and the DEPOSIT 400", "dml", [dele(2, 4)], a(0, 0, 0, 0, None, None)),
    ("insert and delete cheque 000104: no row left", "dml", [tx("000104", 9, 13), dele(13)], a(0, 0, 0, 0, None, None)),
    ("rows left", "query", "SELECT CCT_ACCOUNT AS ACC, CCT_CHEQUE_NO AS CNO FROM VT_CW_TRANSACTION ORDER BY CCT_ID",
     [{"ACC": "2", "CNO": "000101"}, {"ACC": "2", "CNO": "000105"}]),
    ("account 2's balances and last cheque", "query", "SELECT CCAC_COMMITTED_AMOUNT AS C, CCAC_LAST_CHEQUE_NO AS LAST"
     " FROM VT_CW_ACCOUNT WHERE CCAC_ID = 2", [{"C": "109.0000", "LAST": "000105"}]),
    ("cheque numbers are unique in any letter case", "raise", tx("a7", 1, 14) + "; " + tx("A7", 1, 15), "EXC_CW_TRANSACTION_UK"),
    ("a book of leaves 000101 to 000150", "raise", BOOK.format("000101", "000150"), "no"),
    ("a book that overlaps it", "raise", BOOK.format("000150", "000199"), "EXC_CW_CHEQUE_BOOK_OVERLAP"),
    ("the book after it", "raise", BOOK.format("000151", "000200"), "no"),
    ("the leaves the books count as used", "query", "SELECT CCB_ACCOUNT AS ACC, CCB_FIRST_LEAF AS F,"
     " CCB_USED_LEAVES AS USED FROM VT_CW_CHEQUE_BOOK ORDER BY CCB_ACCOUNT, CCB_FIRST_LEAF",
     [{"ACC": "1", "F": "000101", "USED": "0"}, {"ACC": "2", "F": "000101", "USED": "2"},
      {"ACC": "2", "F": "000151", "USED": "0"}]),
    ("the first book grown onto the second", "raise",
     "UPDATE VT_CW_CHEQUE_BOOK SET CCB_LAST_LEAF = '000151' WHERE CCB_FIRST_LEAF = '000101'",
     "EXC_CW_CHEQUE_BOOK_OVERLAP"),
    ("a book that ends before it starts", "raise", BOOK.format("000300", "000299"), "check"),
    ("a leaf of five digits", "raise", BOOK.format("00301", "000399"), "check"),
    ("a leaf of other digits", "raise", BOOK.format("\u0660\u0660\u0660\u0663\u0660\u0661", "000399"), "check"),
    ("an IFSC in lower case", "raise", ACCOUNT_CODE.format("CCAC_IFSC", "sbin0001234"), "check"),
    ("an IFSC without its zero", "raise", ACCOUNT_CODE.format("CCAC_IFSC", "SBIN1001234"), "check"),
    ("a MICR code of other digits", "raise", ACCOUNT_CODE.format("CCAC_MICR", "\u0661" * 9), "check"),
    ("a short account number of five digits", "raise", ACCOUNT_CODE.format("CCAC_SHORT_AC_NO", "12345"), "check"),
    ("a transaction code with a letter", "raise", ACCOUNT_CODE.format("CCAC_TRAN_CODE", "1O"), "check"),
    ("a negative Positive Pay threshold", "raise",
     "UPDATE VT_CW_ACCOUNT SET CCAC_PPS_THRESHOLD = -1 WHERE CCAC_ID = 1", "check"),
    ("a negative print count", "raise", "UPDATE VT_CW_TRANSACTION SET CCT_PRINT_COUNT = -1", "check"),
    ("codes of the right form", "query",
     "UPDATE VT_CW_ACCOUNT SET CCAC_IFSC = 'SBIN0001234', CCAC_MICR = '400002005',"
     " CCAC_SHORT_AC_NO = '012345', CCAC_TRAN_CODE = '10' WHERE CCAC_ID = 1^\n"
     "SELECT CCAC_IFSC AS IFSC, CCAC_MICR AS MICR, CCAC_SHORT_AC_NO AS SHORT_NO,"
     " CCAC_TRAN_CODE AS CODE, CCAC_PPS_THRESHOLD AS PPS FROM VT_CW_ACCOUNT WHERE CCAC_ID = 1",
     [{"IFSC": "SBIN0001234", "MICR": "400002005", "SHORT_NO": "012345", "CODE": "10",
       "PPS": "50000.0000"}]),
    ("delete account 2: its rows and books go by cascade", "query",
     "DELETE FROM VT_CW_ACCOUNT WHERE CCAC_ID = 2^\nSELECT (SELECT COUNT(*) FROM VT_CW_TRANSACTION"
     " WHERE CCT_ACCOUNT = 2) AS N, (SELECT COUNT(*) FROM VT_CW_CHEQUE_BOOK WHERE CCB_ACCOUNT = 2) AS B"
     " FROM RDB$DATABASE",
     [{"N": "0", "B": "0"}]),
]


def exercise_triggers(engine, db):
    print("Trigger exercise on a new file")
    setup = ("INSERT INTO VT_CW_ACCOUNT (CCAC_NO, CCAC_NAME, CCAC_BANK_ID, CCAC_COUNTRY)"
             " VALUES ('{}', '{}', 7, 'IN')")
    parts = [engine.connect(db), "SET BAIL ON;\nSET LIST ON;\nSET TERM ^ ;\n",
             setup.format("1234567890", "Current") + "^\n",
             setup.format("9876543210", "Other") + "^\n",
             BOOK.replace("(2,", "(1,").format("000101", "000110") + "^\n",
             "SELECT 'accounts' AS Q__MARK FROM RDB$DATABASE^\n"
             "SELECT CCAC_ID AS ID, CCAC_DEPOSIT AS D, CCAC_WITHDRAWAL AS W,"
             " CCAC_COMMITTED_AMOUNT AS C, CCAC_CLEARED_AMOUNT AS CL, CCAC_LAST_CHEQUE_NO AS LAST,"
             " CCAC_SHIFT_AC_PAYEE AS SHIFT, CCAC_CHEQUE_VERSION AS CV FROM VT_CW_ACCOUNT"
             " ORDER BY CCAC_ID^\n"]
    for i, (label, kind, stmts, _) in enumerate(EXERCISE):
        mark = f"SELECT 'step{i}' AS Q__MARK FROM RDB$DATABASE^\n"
        if kind == "raise":
            parts.append(mark + caught(stmts) + "^\n")
        elif kind == "query":
            parts.append(stmts.replace("SELECT", mark + "SELECT", 1) + "^\n")
        else:
            parts += [s + "^\n" for s in stmts]
            parts.append(mark + ACC + "^\n")
            parts.append(f"SELECT 'rows{i}' AS Q__MARK FROM RDB$DATABASE^\n{INVARIANT}^\n")
    parts.append("COMMIT^\nSET TERM ; ^\n")
    res = parse_list(engine.run("".join(parts)).stdout)
    acc = res.get("accounts")
    print(f"  new accounts: {acc}")
    zero = {"D": "0.0000", "W": "0.0000", "C": "0.0000", "CL": "0.0000", "LAST": None,
            "SHIFT": "0", "CV": "0"}
    check(acc == [dict(ID="1", **zero), dict(ID="2", **zero)], f"new accounts {acc}")
    for i, (label, kind, stmts, want) in enumerate(EXERCISE):
        got = res.get(f"step{i}")
        if kind == "raise":
            got = got and got[0]["RAISED"]
        elif kind == "dml":
            got = got and got[0]
            bad = res.get(f"rows{i}")
            check(bad == [], f"step '{label}': accounts or books that differ from their rows: {bad}")
        ok = check(got == want, f"step '{label}': got {got}, expected {want}")
        print(f"  {'ok  ' if ok else 'FAIL'} {label}: {fmt(got)}")

    # The raw error, as a client sees it.
    p = engine.run(engine.connect(db) + tx("000201", 1, 1, account=1) + ";\n"
                   + tx("000201", 1, 1, account=1) + ";\nROLLBACK;\n", expect_ok=False)
    err = p.stderr.strip()
    print("  duplicate cheque number, engine error:\n    " + err.replace("\n", "\n    "))
    check("EXC_CW_TRANSACTION_UK" in err and "EXC0001: Cheque No has already existed." in err,
          "duplicate cheque number error text")

    # Case-insensitive keys and the widest payee name.
    p = engine.run(engine.connect(db)
                   + "INSERT INTO VT_CW_PAYEE (CCP_NAME) VALUES ('Acme');\n"
                   + "INSERT INTO VT_CW_PAYEE (CCP_NAME) VALUES ('" + "N" * 120 + "');\n"
                   + "COMMIT;\nINSERT INTO VT_CW_PAYEE (CCP_NAME) VALUES ('ACME');\n",
                   expect_ok=False)
    print("  payee 'ACME' after 'Acme':", p.stderr.strip().splitlines()[1:3])
    check("PK_VT_CW_PAYEE" in p.stderr and "violation of PRIMARY or UNIQUE KEY" in p.stderr,
          "payee names that differ in case collide")
    p = engine.run(engine.connect(db)
                   + "INSERT INTO VT_CW_PAYEE (CCP_NAME) VALUES ('" + "N" * 121 + "');\n",
                   expect_ok=False)
    check("truncation" in p.stderr, "a 121-character payee name is refused")
    p = engine.run(engine.connect(db)
                   + "INSERT INTO VT_CW_ENVELOPE (CCE_NAME, CCE_WIDTH, CCE_HEIGHT, CCE_LANDSCAPE)"
                   " VALUES ('Odd', 1, 1, 'X');\n", expect_ok=False)
    check("VT_BOOLEAN" in p.stderr or "validation error" in p.stderr,
          "VT_BOOLEAN refuses 'X'")


def parse_list(out):
    result, rows, row = {}, None, None
    for line in out.splitlines() + [""]:
        if not line.strip():
            if row:
                if "Q__MARK" in row:
                    rows = result.setdefault(row["Q__MARK"], [])
                elif rows is not None:
                    rows.append(row)
            row = None
            continue
        key, value = line[:32].strip(), line[32:].rstrip()
        row = row or {}
        row[key] = None if value == "<null>" else value
    return result


def fmt(v):
    if isinstance(v, dict):
        return ", ".join(f"{k}={v[k]}" for k in ("D", "W", "C", "CL", "LAST") if k in v)
    return str(v)


# ---------------------------------------------------------------------------------------


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--catalogue", type=Path, default=HERE / "catalogue.sql")
    ap.add_argument("--isql", default=shutil.which("isql-fb") or "isql-fb")
    ap.add_argument("--keep", action="store_true", help="keep the temporary folder")
    ap.add_argument("--commit", choices=["after-ddl", "after-each", "before-dml", "markers"],
                    default="after-ddl", help="where the runner commits retaining besides"
                    " the markers (default: after every DDL entry)")
    ap.add_argument("--from", dest="only", type=int, action="append",
                    help=f"only this starting version (0..{LATEST}); may repeat")
    args = ap.parse_args()

    entries = parse_catalogue(args.catalogue)
    check_shape(entries)

    root = Path(tempfile.mkdtemp(prefix="vt-catalogue-"))
    engine = Engine(args.isql, root)
    print(f"Work folder: {root}; commit retaining at the markers and: {args.commit}")
    schemas = {}
    try:
        for n in (args.only or range(0, LATEST + 1)):
            db = root / f"from{n:02d}.fdb"
            first = [e for e in entries if e.version <= n]
            rest = [e for e in entries if e.version > n]
            try:
                if n == 0:
                    print(f"Run 0 -> {LATEST}: {len(rest)} entries in one run")
                    run_entries(engine, db, rest, True, args.commit)
                else:
                    print(f"Run 0 -> {n} ({len(first)} entries), rows added, "
                          f"upgrade {n} -> {LATEST} ({len(rest)} entries)")
                    run_entries(engine, db, first, True, args.commit)
                    engine.run(engine.connect(db) + "SET TERM ^ ;\n"
                               + "".join(s + "^\n" for s in seed_rows(n)) + "COMMIT^\n")
                    if n == 7:
                        check_early_triggers(engine, db)
                    if rest:
                        run_entries(engine, db, rest, False, args.commit)
                    # the upgrade stores the new version after its run
                    engine.run(engine.connect(db) + f"UPDATE VT_CW_SYSTEM SET CCS_VALUE = '{LATEST}'"
                               " WHERE CCS_ENUM = 1;\nCOMMIT;\n")
            except CheckError as e:
                check(False, f"from {n}: {e}")
                continue
            try:
                schema = read_schema(engine, db)
                schemas[n] = schema
                check_schema(schema, f"from {n}")
                if n == 0:
                    print_schema(schema)
                check_seed(engine, db, f"from {n}", upgraded_from=n or None)
                if n:
                    check_upgraded_rows(engine, db, n)
            except CheckError as e:
                check(False, f"from {n}: {e}")
        if 0 in schemas:
            for n, s in schemas.items():
                if n:
                    check(s == schemas[0], f"schema after upgrade from {n} differs from a new file's")
            print(f"Schemas read back identical to a new file's for: "
                  f"{sorted(n for n, s in schemas.items() if n and s == schemas[0])}")
            try:
                exercise_triggers(engine, root / "from00.fdb")
            except CheckError as e:
                check(False, f"trigger exercise: {e}")
    finally:
        if args.keep:
            print(f"Kept {root}")
        else:
            shutil.rmtree(root, ignore_errors=True)

    print()
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("All checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
