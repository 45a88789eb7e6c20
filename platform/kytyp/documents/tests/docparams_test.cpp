#include <gtest/gtest.h>

#include "kytyp/KyDocumentParams.h"
#include "testsupport/KyDocumentTest.h"

class DocumentParamsTest : public KyDocumentTest {};

TEST_F(DocumentParamsTest, ValuesSurviveSaveAndReopen) {
  double value = 0;
  DWORD flags = 0;
  EXPECT_EQ(kyrGetDocumentParam(m_doc, 8001, value), S_FALSE);
  ASSERT_EQ(kyrSetDocumentParam(m_doc, 8001, 0.13776, kyDocParamOwn), S_OK);
  ASSERT_EQ(kyrSetDocumentParam(m_doc, 8004, 0.02624, kyDocParamOwn), S_OK);
  ASSERT_EQ(kyrSetDocumentParam(m_doc, 8001, 0.5, kyDocParamOwn), S_OK);
  saveAndReopen();
  ASSERT_EQ(kyrGetDocumentParam(m_doc, 8001, value, &flags), S_OK);
  EXPECT_DOUBLE_EQ(value, 0.5);
  EXPECT_EQ(flags, kyDocParamOwn);
  ASSERT_EQ(kyrGetDocumentParam(m_doc, 8004, value), S_OK);
  EXPECT_DOUBLE_EQ(value, 0.02624);
  EXPECT_EQ(kyrGetDocumentParam(nullptr, 8004, value), E_POINTER);
}
