#pragma once

// PEMMY_ADDRESS_CHECK: 1 in a build under the address checker, however the compiler says so, else 0.
#if defined(__SANITIZE_ADDRESS__)
#define PEMMY_ADDRESS_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PEMMY_ADDRESS_CHECK 1
#endif
#endif
#ifndef PEMMY_ADDRESS_CHECK
#define PEMMY_ADDRESS_CHECK 0
#endif
