#pragma once
#include "Tessaro/Persistence/IData.h"
#include "Tessaro/Persistence/RecordLayout.h"

#include <concepts>

namespace Tessaro {

// What the savers and the data controller ask of a record type: it is an
// IData, can be made without arguments, and describes its stored fields.
template <class T>
concept StorableRecord = std::derived_from<T, IData> && std::default_initializable<T> && DescribedRecord<T>;

} // namespace Tessaro
