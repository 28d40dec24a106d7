// The library that owns the precompiled headers of the tests without Qt; it
// has nothing of its own.
namespace orvik::test {
int pch_anchor = 0;
}  // namespace orvik::test
