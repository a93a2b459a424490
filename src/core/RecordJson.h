// Compact JSON texts of saved records: members in declaration order, read back in any order.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace eng {
class ReadContext;
}

namespace fm {

/// Writes {"a":1,"b":true,...} with no white space; floats in their shortest exact form.
class RecordWriter {
public:
    RecordWriter() : out_("{") {}
    void operator()(std::string_view name, int value);
    void operator()(std::string_view name, bool value);
    void operator()(std::string_view name, float value);
    void operator()(std::string_view name, const std::string& value);
    std::string finish() { return std::move(out_) + "}"; }

private:
    void name(std::string_view n);
    std::string out_;
};

/// A parsed record text; members absent from it keep the record's defaults.
class RecordReader {
public:
    /// Parses `text`; ok() is false when it is not a JSON object. Never throws.
    explicit RecordReader(std::string_view text);
    /// The same, every problem also recorded in `ctx` (which names the text).
    RecordReader(std::string_view text, eng::ReadContext& ctx);
    ~RecordReader();

    void operator()(std::string_view name, int& value);
    void operator()(std::string_view name, bool& value);
    void operator()(std::string_view name, float& value);
    void operator()(std::string_view name, std::string& value);

    bool ok() const { return problem_.empty(); }
    /// What made the text unusable: not JSON, or the first member of the wrong type or out of
    /// its type's range ("record: level: expected an integer, got \"2\"").
    const std::string& problem() const { return problem_; }

private:
    RecordReader(std::string_view text, eng::ReadContext* ctx);
    template <class T>
    void read(std::string_view name, T& value);
    struct Doc;
    std::unique_ptr<Doc> doc_;
    std::string problem_;
};

/// The JSON text of a saved record R, whose static members(self, visitor) lists its members.
template <class R>
std::string writeRecord(const R& record) {
    RecordWriter w;
    R::members(record, w);
    return w.finish();
}

/// Reads `text` into a fresh R; false (with a warning naming `key`) when the text does not parse
/// or a member has the wrong type, in which case `out` is left as it was.
bool readRecordText(std::string_view text, std::string_view key, const std::string& problem,
                    bool ok);
template <class R>
bool readRecord(std::string_view text, std::string_view key, R& out) {
    RecordReader r(text);
    R fresh;
    if (r.ok()) R::members(fresh, r);
    if (!readRecordText(text, key, r.problem(), r.ok())) return false;
    out = std::move(fresh);
    return true;
}

}  // namespace fm
