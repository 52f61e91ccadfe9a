// The allocator's options, which jemalloc reads from this symbol of the
// program as it starts (MALLOC_CONF in the environment still has the last
// word).
//
// A read walks hundreds of thousands of small XML nodes and strings spread
// over the heap, step after step; on 4 KB pages nearly every node visited
// costs an address translation the processor's tables no longer hold.
// Backing the heap and the allocator's own records with transparent huge
// pages, where the system lets a program ask for them, spares most of those:
// the read of a long paper takes a tenth to a fifth less time. Where the
// system gives no huge pages the request changes nothing.
extern "C" {
extern const char* malloc_conf;
const char* malloc_conf = "thp:always,metadata_thp:always";
}
