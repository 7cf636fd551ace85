#pragma once

#include "data/AuditLogCarry.h"

#include <QString>
#include <QStringList>

// One audit log damaged at random, as failing disks and writes cut short
// damage files, carried into a backup; and what the carry left behind,
// counted apart from the program.
//
// From a seed: a live database (pages of 1024 or 4096 bytes) with a log of
// 1, 30, 250 or 1200 entries, each of its own, some of them long enough to
// overflow their page; a backup that holds the first of them, at times with
// entries of its own after them. The live file is then damaged once (and at
// times once more): a page zeroed or filled with noise, a page copied over
// another, two pages swapped, the file cut short, 512 zero bytes inside a
// page, a leaf copied over the log's root, a leaf of the log swapped with a
// leaf of another table (the accounts or the calibration data, which then
// hold rows), a field of a page's header changed (its number of cells, its
// first free block, the start of its cell content). Pages are drawn mostly
// among the log's own (its tree and its overflow pages, as SQLite's dbstat
// lists them before the damage). The last two kinds damage the tree of
// another table or index instead (the calibration data, which then holds
// samples, some with overflow chains, the accounts, or their indexes): a
// page of it zeroed, filled with noise or copied over another, its root
// copied over some of its children; or pages made to go round: a child
// pointer that names its own page or the root, an overflow page that goes
// on to the start of its own chain or of another.
//
// The carry's outcome is then held against the entries written: how many of
// them the restored log lacks, and whether it holds any that nobody wrote,
// rows of another table among them.
class RandomLogDamage
{
public:
    enum Kind {
        Zeroed,
        Noise,
        CopiedOver,
        Swapped,
        CutShort,
        ZeroedInside,
        LeafOverRoot,
        SwappedLeaf,
        HeaderField,
        OtherTree,
        OtherCycle
    };
    static constexpr int Kinds = 11;

    // Builds, damages and carries in `dir`, in files of their own.
    RandomLogDamage(const QString &dir, quint32 seed, Kind kind);

    // What was drawn, on one line.
    QString description() const;
    // Empty when the carry's outcome holds what it must; what does not, otherwise:
    // - the carry goes through, and carries no entry that nobody wrote, nor
    //   any row of another table;
    // - a live file that the carry took for sound is carried whole as SQLite reads it;
    // - of a damaged one, an exact count equals the number of live entries
    //   that the restored log lacks, and "at least" is never more; and a
    //   damage that reached no page of the log leaves the count exact, where
    //   it neither cut the file short nor left a page that nothing in the
    //   file names (either may have held pages of the log, as far as the
    //   file tells).
    QString failure() const;

    int entries = 0;
    int backedUp = 0;   // the first live entries, in the backup too
    int ownEntries = 0; // entries of the backup's own after them
    int pageSize = 0;
    QStringList damages;
    bool logTouched = false; // a damage reached a page of the log or of the schema
    bool unnamedLeft = false; // SQLite's check finds a page that nothing names in the damaged file
    bool cutShort = false;    // the file was cut short
    bool setUp = false;
    AuditLogCarry::Result result = AuditLogCarry::Result::Failed;
    AuditLogCarry::Outcome outcome;
    QString error;
    qint64 lacking = 0;     // live entries, as written, that the restored log lacks
    qint64 lackingRead = 0; // the same, of the live log as SQLite reads the damaged file
    // Restored entries that are neither the backup's nor live ones (as
    // written, or as SQLite reads the file where the carry took it for sound).
    qint64 unwritten = 0;
    // Restored entries that are rows of another table (their first four values).
    qint64 foreign = 0;
};
