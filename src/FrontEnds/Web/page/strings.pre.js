// Text handed from the page to the game's C++: a copy in the game's heap,
// which the C++ side frees.
function stackpopNewString(text) {
  var size = lengthBytesUTF8(text) + 1;
  var at = _malloc(size);
  stringToUTF8(text, at, size);
  return at;
}
