#pragma once

namespace lumora {

// Records the fields of "where" (result_fields.h): the program folder, why
// it is used as a word and as the sentence, and the administrator's files of
// defaults that are in place.
void RecordWhereFields();

}  // namespace lumora
