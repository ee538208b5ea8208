Attribute VB_Name = "共通関数"
Option Explicit

' 文字列の前後の空白（全角を含む）を取り除く
Public Function 全角トリム(ByVal 値 As String) As String
    Dim s As String
    s = Trim$(値)
    Do While Left$(s, 1) = "　"
        s = Mid$(s, 2)
    Loop
    Do While Right$(s, 1) = "　"
        s = Left$(s, Len(s) - 1)
    Loop
    全角トリム = s
End Function

' 金額を三桁区切りで表示する
Public Function 金額表示(ByVal 金額 As Currency) As String
    金額表示 = Format$(金額, "#,##0") & "円"
End Function

' 空の値か
Public Function IsBlank(ByVal v As Variant) As Boolean
    IsBlank = IsEmpty(v) Or IsNull(v) Or _
              (VarType(v) = vbString And Len(v) = 0)
End Function
