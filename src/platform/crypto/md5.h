// Md5: MD5 digests as 32 lowercase hexadecimal digits.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace fm::platform {

/// Reusable digest context; one per owner, not shared between threads.
class Md5 {
public:
    Md5();
    ~Md5();
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    /// The digest of the bytes of `text` (callers pass UTF-8), e.g.
    /// "900150983cd24fb0d6963f7d28e17f72" for "abc".
    std::string hex(std::string_view text);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fm::platform
