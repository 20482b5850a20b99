/*
 * Stores datasets in three SQLite tables through store::database: one row per record with its
 * manifest as JSON text, one bitmap blob per file with verified chunks, and one move-journal row
 * per dataset being moved. Bitmap rows and journals reference their record with ON DELETE CASCADE.
 * Reads go through db_.run and every write runs inside db_.transact, so the statements of one
 * write are grouped in one transaction.
 */
#include "tavo/tavo_repository.hpp"

#include <iostream>

#include "store/database.hpp"
#include "tavo/manifest_json.hpp"

namespace engine::tavo {
namespace {

// Migrated under the name "tavo", in a single step that creates all three tables. copied starts at
// 0 and only mark_copied sets it.
const std::vector<std::string_view> schema = {
    R"(CREATE TABLE tavo_records (
         id TEXT PRIMARY KEY,
         manifest TEXT NOT NULL,
         directory TEXT NOT NULL,
         added_at INTEGER NOT NULL,
         upload_enabled INTEGER NOT NULL DEFAULT 0,
         download_enabled INTEGER NOT NULL DEFAULT 0,
         error_code TEXT NOT NULL DEFAULT '',
         error_detail TEXT NOT NULL DEFAULT '');
       CREATE TABLE tavo_verified (
         tavo_id TEXT NOT NULL REFERENCES tavo_records(id) ON DELETE CASCADE,
         file_index INTEGER NOT NULL,
         bits BLOB NOT NULL,
         PRIMARY KEY (tavo_id, file_index));
       CREATE TABLE tavo_moves (
         tavo_id TEXT PRIMARY KEY REFERENCES tavo_records(id) ON DELETE CASCADE,
         source TEXT NOT NULL,
         target TEXT NOT NULL,
         copying INTEGER NOT NULL,
         copied INTEGER NOT NULL DEFAULT 0);)",
};

void write_verified(store::connection& c, const std::string& id,
                    const std::vector<chunk_bitmap>& verified) {
  // Replaces the dataset's whole set of bitmaps. Old rows are deleted first, so a file whose
  // bitmap is now empty leaves no row behind.
  c.prepare("DELETE FROM tavo_verified WHERE tavo_id = ?").bind(1, id).run();
  auto insert = c.prepare("INSERT INTO tavo_verified (tavo_id, file_index, bits) VALUES (?, ?, ?)");
  for (std::size_t i = 0; i < verified.size(); ++i) {
    if (verified[i].size() == 0) continue;  // nothing to keep, and SQLite stores no empty blob
    // The file index is the bitmap's position in verified, so load_all puts it back in the same
    // slot.
    insert.bind(1, id).bind(2, static_cast<std::int64_t>(i)).bind(3, verified[i].bytes());
    insert.run();
    // reset lets the one prepared insert run again for the next file.
    insert.reset();
  }
}

}  // namespace

tavo_repository::tavo_repository(store::database& db) : db_(db) {
  // Constructing the repository applies the schema, so the tables exist before any other call.
  db_.migrate("tavo", schema);
}

std::vector<tavo_record> tavo_repository::load_all() {
  return db_.run([](store::connection& c) {
    std::vector<tavo_record> records;
    // The first pass reads records. Bitmaps are attached in a second pass, because each record's
    // verified vector must first be sized from its manifest.
    auto rows = c.prepare(
        "SELECT manifest, directory, added_at, upload_enabled, download_enabled, error_code, "
        "error_detail FROM tavo_records");
    while (rows.step()) {
      tavo_record r;
      try {
        r.m = manifest_from_json(nlohmann::json::parse(rows.text(0)));
      } catch (const std::exception& e) {
        // One damaged row must not keep the engine from starting; it stays for inspection.
        std::cerr << "tavo: skipping a stored dataset that cannot be read: " << e.what() << "\n";
        // A skipped row never reaches records, so its bitmap rows are never read either.
        continue;
      }
      r.directory = rows.text(1);
      r.added_at = rows.int64(2);
      r.upload_enabled = rows.int64(3) != 0;
      r.download_enabled = rows.int64(4) != 0;
      r.error_code = rows.text(5);
      r.error_detail = rows.text(6);
      // Each file starts with a fresh bitmap of its chunk count, so a file without a stored row
      // still has one of the right size.
      for (const auto& f : r.m.files) r.verified.emplace_back(f.checksums.size());
      records.push_back(std::move(r));
    }
    auto bits = c.prepare("SELECT file_index, bits FROM tavo_verified WHERE tavo_id = ?");
    for (auto& r : records) {
      // One statement is rebound and reset for each record rather than prepared again.
      bits.bind(1, r.m.id);
      while (bits.step()) {
        auto index = static_cast<std::size_t>(bits.int64(0));
        // Rows for a file index the manifest does not have are ignored, for example index 5 in a
        // manifest of 3 files.
        if (index >= r.verified.size()) continue;
        auto stored = bits.blob(1);
        // The stored bytes are read back against the file's chunk count in the parsed manifest.
        r.verified[index] = chunk_bitmap(r.m.files[index].checksums.size(), stored);
      }
      bits.reset();
    }
    return records;
  });
}

void tavo_repository::insert(const tavo_record& r, bool replace) {
  db_.transact([&](store::connection& c) {
    // Replacing deletes the old row first, so rows that reference it fall under its ON DELETE
    // CASCADE before the new row and bitmaps are written.
    if (replace) c.prepare("DELETE FROM tavo_records WHERE id = ?").bind(1, r.m.id).run();
    // error_code and error_detail are not written here, so a new or replaced row takes their ''
    // defaults.
    c.prepare(
         "INSERT INTO tavo_records (id, manifest, directory, added_at, upload_enabled, "
         "download_enabled) VALUES (?, ?, ?, ?, ?, ?)")
        .bind_all(r.m.id, manifest_to_json(r.m).dump(), r.directory.string(), r.added_at,
                  r.upload_enabled, r.download_enabled)
        .run();
    write_verified(c, r.m.id, r.verified);
  });
}

void tavo_repository::remove(const std::string& id) {
  db_.transact([&](store::connection& c) {
    // Bitmap and journal rows are declared to cascade with the record.
    c.prepare("DELETE FROM tavo_records WHERE id = ?").bind(1, id).run();
  });
}

void tavo_repository::save_verified(const std::string& id,
                                    const std::vector<chunk_bitmap>& verified,
                                    const std::string& error_code,
                                    const std::string& error_detail) {
  db_.transact([&](store::connection& c) {
    // Bitmaps and error fields are written in the same transaction, so they change together.
    write_verified(c, id, verified);
    c.prepare("UPDATE tavo_records SET error_code = ?, error_detail = ? WHERE id = ?")
        .bind_all(error_code, error_detail, id)
        .run();
  });
}

void tavo_repository::begin_move(const move_journal& j) {
  db_.transact([&](store::connection& c) {
    // INSERT OR REPLACE restarts any earlier journal for the dataset, with copied set back to 0.
    c.prepare(
         "INSERT OR REPLACE INTO tavo_moves (tavo_id, source, target, copying, copied) "
         "VALUES (?, ?, ?, ?, 0)")
        .bind_all(j.tavo_id, j.source.string(), j.target.string(), j.copying)
        .run();
  });
}

void tavo_repository::mark_copied(const std::string& id) {
  db_.transact([&](store::connection& c) {
    c.prepare("UPDATE tavo_moves SET copied = 1 WHERE tavo_id = ?").bind(1, id).run();
  });
}

void tavo_repository::finish_move(const std::string& id, const std::filesystem::path& directory) {
  db_.transact([&](store::connection& c) {
    c.prepare("UPDATE tavo_records SET directory = ? WHERE id = ?")
        .bind_all(directory.string(), id)
        .run();
    c.prepare("DELETE FROM tavo_moves WHERE tavo_id = ?").bind(1, id).run();
  });
}

// Returns every journal row still present, that is, each move begun whose finish_move has not run.
// copied is true only after mark_copied ran for that journal.
std::vector<move_journal> tavo_repository::pending_moves() {
  return db_.run([](store::connection& c) {
    std::vector<move_journal> moves;
    auto rows = c.prepare("SELECT tavo_id, source, target, copying, copied FROM tavo_moves");
    while (rows.step()) {
      moves.push_back(
          {rows.text(0), rows.text(1), rows.text(2), rows.int64(3) != 0, rows.int64(4) != 0});
    }
    return moves;
  });
}

}  // namespace engine::tavo
