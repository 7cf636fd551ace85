#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

// Reads the audit log of a damaged database file page by page, from the file
// itself, and gives only the entries of pages that are sound.
//
// A plain read of a damaged file walks through much of its damage without an
// error: a child pointer named twice reads a leaf twice and another never, one
// that names another table's leaf reads that table's rows as audit entries,
// and zeros over part of a leaf read as empty or garbled entries. So the
// pages are checked as SQLite's own check does: every page of the file is
// counted as often as the file names it (by the schema's trees, overflow
// chains, the free list), and a page of the log counts as sound when the file
// names it once, its layout holds (cells within the page, not overlapping,
// the free space as its header says), its keys lie in order within the range
// that its parent gives them, no page below the root is empty, and each of
// its entries is a whole row of the log's shape (below), its overflow chain
// as long as its size says and ending there.
// A page that is not sound is not read, nor is anything below it, but for a
// leaf whose layout does not hold (zeros or noise over part of it) or that
// holds an entry that is not whole: of such a leaf, the cells that its
// pointers name, within the range, are read where whole. Every entry read is
// a whole row of the log's shape: four columns, each NULL, a text or a blob,
// texts well formed, the overflow chain whole; and none is a row that an
// index of another table names (the same rowid and first value): a leaf of
// such a table of four texts put in the log's tree is not the log's. Of the
// other tables' index entries, only those that may name a row of the log
// (by a fingerprint of its rowid and first value) are held: the memory
// grows with the log (and with the rows of pages that nothing names, where
// they are looked up), not with the other tables.
//
// Each walk of the file (a tree, the overflow chains of its cells, the
// pages that nothing names) reads a page once at most: a page that it meets
// again, named by a page below it or by a second pointer, or an overflow
// chain that comes back or runs into another, is not read twice. So a read
// and a check end on any file, no walk reading more pages than it holds.
//
// The program never deletes an audit entry nor gives one a rowid of its own,
// so the rowids of a log run 1, 2, 3 and on: every rowid up to the last one
// read that was not read is an entry lost. What followed the last entry read
// is known only when the last page of the log was read whole, the file is
// not cut short, and nothing in the file shows that another page may have
// been put over the log's root: no page that nothing names holds rows of the
// log's shape beyond it that no index of another table names, nor, where the
// log reads without a fault, is there a page named by nothing that holds
// such rows or is no b-tree page, or no entry at all.
class AuditLogSalvage
{
public:
    struct Entry
    {
        qint64 rowid = 0;
        QVariant values[4]; // Time, Operator, Type, Details; a null QVariant is NULL
    };

    explicit AuditLogSalvage(const QString &file);

    // Hands each entry of a sound page to `take`, in rowid order; stops and
    // returns false when `take` does.
    bool read(const std::function<bool(const Entry &)> &take);

    // After read(): the entries lost, this many, or at least this many when
    // `unreadKnown()` is false; the highest rowid read is their number and
    // that of the entries read together.
    qint64 unread() const { return m_unread; }
    bool unreadKnown() const { return m_unreadKnown; }
    // Why the log could not be read at all, or what was found first that was
    // not sound; empty when every page was.
    QString problem() const { return m_problem; }

    // Whether the tables' trees of `file`, which SQLite's quick check finds
    // sound, hold rows of their own tables only, as far as it can be told:
    // SQLite's check does not see a leaf of the log swapped with a leaf of
    // another table whose rowids fit, and a plain read then gives that
    // table's rows as audit entries. Every row of a table's tree must have
    // the table's number of columns (`columns`, by lower-cased table name;
    // any number for a table not named), each of the log's a NULL, a text or
    // a blob; no row of the log may be one that an index of another table
    // names (the same rowid and first value), and no page below the log's
    // root may be empty or named twice. Empty when they do; what was found
    // first otherwise.
    static QString strayRows(const QString &file, const QHash<QString, int> &columns);

private:
    QString m_file;
    qint64 m_unread = 0;
    bool m_unreadKnown = true;
    QString m_problem;
};
