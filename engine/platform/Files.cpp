/*
 * Wraps POSIX file calls so that failures of the reading, writing and changing functions surface
 * as IOException with the path and the system's message. Exists and IsAbsent are plain queries
 * that do not throw on a failed lookup. To make a replacement durable, a caller can write with
 * `durable`, Rename over the target, then call SyncDirectory on DirectoryOf the target.
 */
#include "engine/platform/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Exception.h"

namespace engine::Files {

namespace {
[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
    throw IOException(what + " '" + path + "': " + std::strerror(err));
}
} // namespace

// Regular files only, so a directory yields false here and from IsAbsent as well; the two are not
// opposites.
bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsAbsent(const std::string& path) {
    struct stat st;
    // ENOTDIR means a parent in the path is not a directory, so nothing can exist below it.
    return ::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

void Delete(const std::string& path) {
    // A file that is already gone counts as deleted.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        Fail("Could not delete", path, errno);
    }
}

void Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        Fail("Could not rename to '" + to + "'", from, errno);
    }
}

void CreateDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
        throw IOException("Could not create directory '" + path + "': " + ec.message());
    }
}

std::vector<uint8_t> ReadAllBytes(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail("Could not open", path, errno);
    }
    std::vector<uint8_t> out;
    uint8_t buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            // A signal interrupted the call before any data arrived, so the read is simply
            // repeated.
            if (errno == EINTR) {
                continue;
            }
            // errno is saved first because close may overwrite it.
            int err = errno;
            ::close(fd);
            Fail("Could not read", path, err);
        }
        // Zero marks the end of the file; a short read does not, so the loop goes on until then.
        if (n == 0) {
            break;
        }
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return out;
}

void WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes, bool durable) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail("Could not create", path, errno);
    }
    size_t done = 0;
    while (done < bytes.size()) {
        // write may accept fewer bytes than asked, so each round continues from `done`.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            int err = errno;
            ::close(fd);
            Fail("Could not write", path, err);
        }
        done += static_cast<size_t>(n);
    }
    if (durable && ::fdatasync(fd) != 0) {
        int err = errno;
        ::close(fd);
        Fail("Could not sync", path, err);
    }
    // Closing can report a delayed write error, so its result is checked too.
    if (::close(fd) != 0) {
        Fail("Could not close", path, errno);
    }
}

void SyncDirectory(const std::string& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Fail("Could not open directory", directory, errno);
    }
    int rc = ::fsync(fd);
    int err = errno;
    ::close(fd);
    if (rc != 0) {
        Fail("Could not sync directory", directory, err);
    }
}

// "save/a.bin" gives "save", "/a.bin" gives "/", and a bare "a.bin" gives "." so that the result
// can still be opened as a directory.
std::string DirectoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace engine::Files
