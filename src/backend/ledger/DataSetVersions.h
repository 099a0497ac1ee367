#pragma once

#include <string>
#include <string_view>

namespace backend {

/// The JSON object that names every timed data set with its version. A data set that the list leaves out is never
/// asked for again, so all of them are named. The back end runs no timed events, and their versions never change.
std::string DataSetVersionList();
/// How many data sets of ours the client holds at another version, from its list. A list that is no JSON object
/// holds none.
int ChangedDataSets(std::string_view clientList);

}  // namespace backend
