// Fuzz target: one saved record's text read as every kind of saved record the game keeps.
#include "fuzz_support.h"

#include "core/PlayerManager.h"
#include "core/RecordJson.h"
#include "core/SimpleAchievment.h"
#include "core/SimpleCollectionableObject.h"
#include "core/SimpleEvent.h"
#include "core/SimpleItem.h"
#include "core/SimpleLevel.h"
#include "core/UniqueTraduction.h"

#include <string>

namespace {

// Parses the text into a freshly built R and, only if the reader accepts it, writes the record out
// again, so the writer is also run on values that came from the input. R needs a default
// constructor.
template <class R>
void readAs(const std::string& text) {
    R record;
    if (fm::readRecord(text, "fuzzKey", record)) fm::writeRecord(record);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

// One copy of the text serves each reader in turn; a rejection by one type does not stop the next
// from trying.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::text(data, size);
    readAs<fm::PlayerManager::SavedPlayerStats>(text);
    readAs<fm::SimpleAchievment::SavedSimpleAchievment>(text);
    readAs<fm::SimpleCollectionableObject::SavedSimpleCollectionableObject>(text);
    readAs<fm::SimpleEvent::SavedSimpleEvent>(text);
    readAs<fm::SimpleItem::SavedSimpleItem>(text);
    readAs<fm::SimpleLevel::SavedSimpleLevel>(text);
    readAs<fm::UniqueTraduction>(text);
    return 0;
}
