#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine::Files {

bool Exists(const std::string& path);
/// True only when nothing is at the path; a directory, a special file or a path that cannot be looked at
/// (permissions, a disk error) is not absent.
bool IsAbsent(const std::string& path);
/// Throws IOException with the system's message on failure.
void Delete(const std::string& path);
/// Renames (moves) a file, replacing the target; throws IOException on failure.
void Rename(const std::string& from, const std::string& to);
/// Creates the directory and any missing parents; throws IOException on failure.
void CreateDirectories(const std::string& path);
/// Reads a whole file; throws IOException on failure.
std::vector<uint8_t> ReadAllBytes(const std::string& path);
/// Creates or truncates the file and writes the bytes. With `durable`, the data is flushed to the disk
/// before this returns. Throws IOException on failure (the file is closed in every case).
void WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes, bool durable = false);
/// Flushes the directory entry changes (renames, creations) of a directory to the disk.
void SyncDirectory(const std::string& directory);
std::string DirectoryOf(const std::string& path);

} // namespace engine::Files
