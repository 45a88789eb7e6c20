// Message digests through libcrypto.
#include "kyrrt/KyrDigest.h"

#include <openssl/evp.h>

HRESULT kyrMd5(const void* data, size_t size, uint8_t digest[16]) {
  if ((!data && size) || !digest) return E_POINTER;
  unsigned int length = 0;
  if (EVP_Digest(data ? data : "", size, digest, &length, EVP_md5(), nullptr) != 1 || length != 16) return E_FAIL;
  return S_OK;
}
