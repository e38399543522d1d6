#pragma once
// Everything a record type needs to be stored: include this where records are declared.
#include "Tessaro/Persistence/IData.h"
#include "Tessaro/Persistence/Json/JsonCodec.h"
#include "Tessaro/Persistence/Nrbf/NrbfCodec.h"
#include "Tessaro/Persistence/RecordLayout.h"
