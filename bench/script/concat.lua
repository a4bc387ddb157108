local t = os.clock()
local s = ""
for i = 0, 39999 do
  s = s .. tostring(i) .. ","
end
local seconds = os.clock() - t
assert(#s == 228890)
print(seconds)
